#pragma once

#include <iosfwd>

#include "system/ProgramLocation.h"

namespace strandelia {

// Runs a script of user actions against the main window, one command a line. Returns the exit
// status: 0, 2 when a command is unknown or malformed, or 128 + the signal's number when an
// interruption stopped the script (the window then closes as at the end of the script).
int RunBatch(const ProgramLocation& location, std::istream& script, std::ostream& out,
             std::ostream& err);

// SIGTERM, SIGINT and SIGHUP request an interruption: the work in progress stops at its next
// check, or the script before its next command.
void InterruptBatchOnSignals();

}  // namespace strandelia
