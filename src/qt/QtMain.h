#pragma once

#include "fMain.h"

namespace strandelia {

// Runs the real window until it closes; returns the process exit status.
int RunQtApplication(int argc, char** argv, const ProgramLocation& location);

}  // namespace strandelia
