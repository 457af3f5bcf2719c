#pragma once

#include <string>

#include "system/ProgramLocation.h"

namespace strandelia {

// Runs the real window until it closes; returns the process exit status. With chooseMap the
// program folder holds no map: the window asks for a map folder first.
int RunQtApplication(int argc, char** argv, ProgramLocation location, bool chooseMap = false);

// A message that ends a start of the window before the window opens, shown in a box as well
// when a person may see no standard error: a start from a desktop launcher. Nothing happens
// without a display a person sees, or when standard error is a terminal.
void ShowStartFailure(int argc, char** argv, const std::string& message);

}  // namespace strandelia
