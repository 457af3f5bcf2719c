// The window as a module of its own, so that only a start that opens it loads the toolkit.
#include <exception>
#include <iostream>
#include <type_traits>

#include "app/ModuleEntries.h"
#include "base/NumberText.h"
#include "qt/QtMain.h"

extern "C" {

__attribute__((visibility("default"))) int strandelia_run_window(
    int argc, char** argv, const strandelia::ProgramLocation* location, bool chooseMap) {
  static_assert(std::is_same_v<decltype(strandelia_run_window), StrandeliaRunWindow>);
  try {
    // The module has its own copy of the number formatting the program set up.
    strandelia::UseLocaleDecimalSeparator();
    return strandelia::RunQtApplication(argc, argv, *location, chooseMap);
  } catch (const std::exception& error) {
    std::cerr << "strandelia: " << error.what() << '\n';
    return 1;
  }
}

__attribute__((visibility("default"))) void strandelia_show_start_failure(int argc, char** argv,
                                                                          const char* message) {
  static_assert(
      std::is_same_v<decltype(strandelia_show_start_failure), StrandeliaShowStartFailure>);
  try {
    strandelia::ShowStartFailure(argc, argv, message);
  } catch (const std::exception&) {
    // The message is on standard error already.
  }
}
}
