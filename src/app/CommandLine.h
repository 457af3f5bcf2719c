#pragma once

#include <optional>
#include <string>
#include <string_view>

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

// "new-map" and "add-track": the commands that make a map from a genome project's files.
bool IsImportCommand(std::string_view argument);

CommandLine ParseCommandLine(int argc, const char* const* argv);

// The usage line, and the text of --help that starts with it.
extern const char* const kUsage;
extern const char* const kHelp;

}  // namespace strandelia
