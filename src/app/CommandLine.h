#pragma once

#include <optional>
#include <string>

namespace strandelia {

// What the viewer's command line asks for (the import commands parse their own).
struct CommandLine {
  enum class Action { Run, Help, Version, Usage };
  Action action = Action::Run;
  std::optional<std::string> mapFolder;
  std::optional<std::string> script;
  // With Usage: what cannot be used, for the line before the usage.
  std::string problem;
};

CommandLine ParseCommandLine(int argc, const char* const* argv);

// The usage line, and the text of --help that starts with it.
extern const char* const kUsage;
extern const char* const kHelp;

}  // namespace strandelia
