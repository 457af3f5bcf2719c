/*
 * Ignores its arguments and returns 0 without creating an application.
 */
#include "ui/qt/QtMain.h"

namespace strandelia {

int RunQtApplication(int, char**, const ProgramLocation&) {
  return 0;
}

}  // namespace strandelia
