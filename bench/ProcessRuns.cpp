/*
 * Runs external programs for benchmarks without a shell, with all three standard streams
 * redirected to files. A failed start or a nonzero exit skips the benchmark with a message.
 * TimeProcesses repeats a list of such runs inside the timed loop. ReportPeakMemory reruns a
 * program under GNU time to read its peak memory. HaveTool skips the benchmark when a tool is
 * missing.
 */
#include "ProcessRuns.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

extern char** environ;

namespace strandelia::bench {

namespace fs = std::filesystem;

// argv holds pointers into run.arguments, so run must stay alive until posix_spawnp returns.
bool RunProcess(benchmark::State& state, const ProcessRun& run) {
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, run.input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, run.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (const std::string& argument : run.arguments)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  // posix_spawnp searches the search path for argv[0].
  const int failed = posix_spawnp(&child, argv[0], &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (failed != 0) {
    state.SkipWithError(("cannot start " + run.arguments[0]).c_str());
    return false;
  }
  int status = 0;
  // A child killed by a signal fails here as well, because it did not exit normally.
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    state.SkipWithError(("failed: " + run.arguments[0] + " " + run.arguments.back()).c_str());
    return false;
  }
  return true;
}

void TimeProcesses(benchmark::State& state, const std::vector<ProcessRun>& runs) {
  for (auto _ : state) {
    for (const ProcessRun& run : runs) {
      // The first failure ends the whole benchmark, as the skip has already been reported.
      if (!RunProcess(state, run)) return;
    }
  }
}

void ReportPeakMemory(benchmark::State& state, const ProcessRun& run) {
  // GNU time forks the program from its own small process: a program started from this one
  // would count this one's memory as its own until it runs.
  const std::string record = fs::temp_directory_path() / "strandelia-bench-peak";
  ProcessRun measured = run;
  measured.arguments.insert(measured.arguments.begin(),
                            {"/usr/bin/time", "-f", "%M", "-o", record, "--"});
  // Without /usr/bin/time the peak_MB counter is left unset and no error is raised.
  if (!fs::exists("/usr/bin/time") || !RunProcess(state, measured)) return;
  std::ifstream in(record);
  long peakKb = 0;
  in >> peakKb;
  // GNU time's %M gives kilobytes, which are divided by 1024 to get megabytes.
  state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024.0;
}

bool HaveTool(benchmark::State& state, const std::string& tool) {
  if (std::system(("command -v " + tool + " >/dev/null").c_str()) == 0) return true;
  state.SkipWithError((tool + " is not installed").c_str());
  return false;
}

std::string StrandeliaProgram() {
  return STRANDELIA_PROGRAM;
}

std::string HelloProgram() {
  return STRANDELIA_HELLO;
}

}  // namespace strandelia::bench
