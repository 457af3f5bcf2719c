// Built instead of the Qt window when the build leaves Qt out: only the batch mode runs.
#include <iostream>

#include "qt/QtMain.h"

namespace strandelia {

void ShowStartFailure(int, char**, const std::string&) {}

int RunQtApplication(int, char**, ProgramLocation, bool) {
  std::cerr << "strandelia: this build has no window; use --batch to render maps\n";
  return 1;
}

}  // namespace strandelia
