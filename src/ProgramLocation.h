#pragma once

#include <optional>
#include <string>

#include "fMain.h"

namespace strandelia {

// The program file from the operating system, and the program folder: its folder, or the given
// map folder. The folder always ends in "/".
ProgramLocation LocateProgram(const char* argv0, const std::optional<std::string>& mapFolder);

}  // namespace strandelia
