/*
 * Chooses between the import command, a batch script and the Qt window from the command line, and
 * returns 2 when the arguments cannot be used.
 */
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "ProgramLocation.h"
#include "batch/BatchRunner.h"
#include "import/ImportCommand.h"
#include "qt/QtMain.h"
#include "text/NumberText.h"

namespace {

constexpr const char* kUsage = "usage: strandelia [--map DIR] [--batch FILE|-]\n";

int RunBatchScript(const strandelia::ProgramLocation& location, const std::string& script) {
  strandelia::InterruptBatchOnSignals();
  if (script == "-") return strandelia::RunBatch(location, std::cin, std::cout, std::cerr);
  std::ifstream in(script);
  if (!in) {
    std::cerr << "strandelia: cannot read the script " << script << ": " << std::strerror(errno)
              << '\n';
    // 2 is also the status main returns for arguments it cannot use.
    return 2;
  }
  return strandelia::RunBatch(location, in, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
  // The import command is recognised before any option parsing, so its arguments never reach the
  // usage check below.
  if (argc > 1 && strandelia::IsImportCommand(argv[1])) {
    return strandelia::RunImportCommand(argc - 1, argv + 1, std::cout, std::cerr);
  }
  std::optional<std::string> mapFolder;
  std::optional<std::string> script;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    // An option given last without its value falls through to the usage error; a repeated option
    // keeps its last value.
    if ((argument == "--map" || argument == "--batch") && i + 1 < argc) {
      (argument == "--map" ? mapFolder : script) = argv[++i];
    } else if (argument == "--help" || argument == "-h") {
      std::cout << kUsage;
      return 0;
    } else {
      std::cerr << kUsage;
      return 2;
    }
  }
  // Only the batch and window paths reach this; the import command has already returned.
  strandelia::UseLocaleDecimalSeparator();
  const strandelia::ProgramLocation location = strandelia::LocateProgram(argv[0], mapFolder);
  if (script) return RunBatchScript(location, *script);
  return strandelia::RunQtApplication(argc, argv, location);
}
