#pragma once

#include <iosfwd>
#include <string_view>

namespace strandelia {

// "new-map" and "add-track": the commands that make a map from a genome project's files.
bool IsImportCommand(std::string_view argument);

// Runs the command in args[0] with its arguments; returns the exit status: 0 done, 1 failed
// (the reason on err), 2 the arguments cannot be used.
int RunImportCommand(int argc, const char* const* args, std::ostream& out, std::ostream& err);

}  // namespace strandelia
