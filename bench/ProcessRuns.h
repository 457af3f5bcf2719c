#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace strandelia::bench {

// A program run to its end as a shell would run it, without the shell: standard input from a
// file (or /dev/null), standard output to a file (or /dev/null), standard error to /dev/null.
struct ProcessRun {
  std::vector<std::string> arguments;  // the program first, found on the search path
  std::string input = "/dev/null";
  std::string output = "/dev/null";
};

// Runs it once; false after reporting to the benchmark why it did not end with status 0.
bool RunProcess(benchmark::State& state, const ProcessRun& run);

// Runs the runs one after the other in each iteration.
void TimeProcesses(benchmark::State& state, const std::vector<ProcessRun>& runs);

// Runs it once more, outside the timing, for its peak resident memory: the counter peak_MB.
void ReportPeakMemory(benchmark::State& state, const ProcessRun& run);

// Whether a tool is on the search path; the benchmark is skipped, saying so, when it is not.
bool HaveTool(benchmark::State& state, const std::string& tool);

// The strandelia program of this build, and the yardstick program that prints a line.
std::string StrandeliaProgram();
std::string HelloProgram();

}  // namespace strandelia::bench
