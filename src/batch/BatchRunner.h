#pragma once

#include <iosfwd>

#include "fMain.h"

namespace strandelia {

// Runs a script of user actions against the main window, one command a line. Returns the exit
// status: 0, or 2 when a command is unknown or malformed.
int RunBatch(const ProgramLocation& location, std::istream& script, std::ostream& out,
             std::ostream& err);

// Asks a running script to close the main window before its next command (signal handlers).
void RequestBatchQuit();

}  // namespace strandelia
