/*
 * Starts the program. The import commands go to the import module with their own arguments;
 * otherwise the parsed command line prints help, version or usage, runs a batch script, or opens
 * the window. The map folder is checked first, and a folder without a map stops only a batch run
 * or a named folder.
 */
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/Modules.h"
#include "base/NumberText.h"
#include "batch/BatchRunner.h"
#include "system/ProgramLocation.h"

namespace {

int RunBatchScript(const strandelia::ProgramLocation& location, const std::string& script) {
  strandelia::InterruptBatchOnSignals();
  // "-" reads the script from standard input; an unreadable file exits with 2 before any command
  // runs.
  if (script == "-") return strandelia::RunBatch(location, std::cin, std::cout, std::cerr);
  std::ifstream in(script);
  if (!in) {
    std::cerr << "strandelia: cannot read the script " << script << ": " << std::strerror(errno)
              << '\n';
    return 2;
  }
  return strandelia::RunBatch(location, in, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
  // Checked before parsing, as ParseCommandLine would reject the import commands' further
  // arguments.
  if (argc > 1 && strandelia::IsImportCommand(argv[1])) {
    return strandelia::RunImportModule(argc - 1, argv + 1);
  }
  using Action = strandelia::CommandLine::Action;
  const strandelia::CommandLine line = strandelia::ParseCommandLine(argc, argv);
  switch (line.action) {
    case Action::Help:
      std::cout << strandelia::kHelp;
      return 0;
    case Action::Version:
      std::cout << "strandelia " << STRANDELIA_VERSION << '\n';
      return 0;
    case Action::Usage:
      std::cerr << "strandelia: " << line.problem << '\n' << strandelia::kUsage;
      // Only a start that would open a window also shows the problem in a box.
      if (!line.script) strandelia::ShowStartFailureInWindowModule(argc, argv, line.problem);
      return 2;
    case Action::Run:
      break;
  }
  strandelia::UseLocaleDecimalSeparator();
  const strandelia::ProgramLocation location = strandelia::LocateProgram(argv[0], line.mapFolder);
  // A folder that holds no map is never filled with workspace folders.
  const auto problem = strandelia::MapFolderProblem(location.programFolder);
  if (problem && (line.mapFolder || line.script)) {
    std::cerr << "strandelia: " << *problem << '\n';
    if (!line.script) strandelia::ShowStartFailureInWindowModule(argc, argv, *problem);
    return 2;
  }
  if (line.script) return RunBatchScript(location, *line.script);
  // With no folder named and no script, a missing map is not fatal: the window opens asking for
  // one.
  return strandelia::RunWindowModule(argc, argv, location, problem.has_value());
}
