#pragma once

#include "system/ProgramLocation.h"

namespace strandelia {

// Runs the real window until it closes; returns the process exit status. With chooseMap the
// program folder holds no map: the window asks for a map folder first.
int RunQtApplication(int argc, char** argv, ProgramLocation location, bool chooseMap = false);

}  // namespace strandelia
