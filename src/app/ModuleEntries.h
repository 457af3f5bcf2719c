#pragma once

// The functions each module exports, looked up by these names; C linkage keeps them unmangled.

#include "system/ProgramLocation.h"

extern "C" {

using StrandeliaRunWindow = int(int argc, char** argv, const strandelia::ProgramLocation* location,
                                bool chooseMap);
using StrandeliaShowStartFailure = void(int argc, char** argv, const char* message);
using StrandeliaRunImport = int(int argc, const char* const* args);
}

namespace strandelia {

inline constexpr const char* kWindowModule = "strandelia-window.so";
inline constexpr const char* kImportModule = "strandelia-import.so";

}  // namespace strandelia
