#pragma once

#include <string>

#include "system/ProgramLocation.h"

namespace strandelia {

// The window and the import commands live in modules beside the program file, or installed in a
// folder relative to it, loaded only when used: a batch run, --help or --version never maps the
// window toolkit or the genomics format libraries.

// Runs the window until it closes; returns the process exit status.
int RunWindowModule(int argc, char** argv, const ProgramLocation& location, bool chooseMap);

// The start failure's box, where a person sees no standard error (see ShowStartFailure).
void ShowStartFailureInWindowModule(int argc, char** argv, const std::string& message);

// Runs "new-map" or "add-track" (args[0]) on standard output and error; returns the exit status.
int RunImportModule(int argc, const char* const* args);

}  // namespace strandelia
