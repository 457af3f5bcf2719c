#pragma once

#include <iosfwd>

namespace strandelia {

// Runs "new-map" or "add-track", the command in args[0], with its arguments; returns the exit status: 0 done, 1 failed
// (the reason on err), 2 the arguments cannot be used.
int RunImportCommand(int argc, const char* const* args, std::ostream& out, std::ostream& err);

}  // namespace strandelia
