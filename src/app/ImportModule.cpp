// The import commands as a module of their own: only they load htslib and libBigWig.
#include <exception>
#include <iostream>
#include <type_traits>

#include "app/ModuleEntries.h"
#include "import/ImportCommand.h"

extern "C" __attribute__((visibility("default"))) int strandelia_run_import(
    int argc, const char* const* args) {
  static_assert(std::is_same_v<decltype(strandelia_run_import), StrandeliaRunImport>);
  try {
    return strandelia::RunImportCommand(argc, args, std::cout, std::cerr);
  } catch (const std::exception& error) {
    std::cerr << "strandelia: " << error.what() << '\n';
    return 1;
  }
}
