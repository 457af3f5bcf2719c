/*
 * Checks the command-line parser through a helper that puts the program's name in front as the
 * first argument. A table of argument lists checks, case by case, the chosen action, map folder,
 * batch script and problem text. A second test checks that the help text starts with the usage
 * line and names each option, the subcommands, the map's data file and the exit status.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <vector>

namespace strandelia {
namespace {

using Action = CommandLine::Action;

// The vector is taken by value so that the name can be inserted. data() then serves as the
// argument array, with its size as the count.
CommandLine Parse(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "strandelia");
  return ParseCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

TEST(CommandLine, ActionsAndValues) {
  struct Case {
    const char* name;
    std::vector<const char*> arguments;
    Action action;
    std::optional<std::string> map;
    std::optional<std::string> script;
    std::string problem;
  };
  // The cases show that a bare first argument is taken as the map folder, like --map. A second
  // folder, or one after --map, is an unexpected argument while the first is kept. --help wins
  // over --map but keeps its folder. An option at the end without a value needs one.
  const Case cases[] = {
      {"nothing", {}, Action::Run, {}, {}, ""},
      {"map", {"--map", "/m"}, Action::Run, "/m", {}, ""},
      {"batch from standard input", {"--batch", "-", "--map", "m"}, Action::Run, "m", "-", ""},
      {"help", {"--map", "m", "--help"}, Action::Help, "m", {}, ""},
      {"short help", {"-h"}, Action::Help, {}, {}, ""},
      {"version", {"--version"}, Action::Version, {}, {}, ""},
      {"unknown option", {"--mpa", "m"}, Action::Usage, {}, {}, "unknown option --mpa"},
      {"map folder alone", {"m", "--batch", "-"}, Action::Run, "m", "-", ""},
      {"second map folder", {"m", "n"}, Action::Usage, "m", {}, "unexpected argument n"},
      {"map folder twice", {"--map", "m", "n"}, Action::Usage, "m", {}, "unexpected argument n"},
      {"map without folder", {"--map"}, Action::Usage, {}, {}, "--map needs a value"},
      {"batch without file",
       {"--map", "m", "--batch"},
       Action::Usage,
       "m",
       {},
       "--batch needs a value"},
  };
  for (const Case& c : cases) {
    // All cases run in one test, so the trace names the failing case.
    SCOPED_TRACE(c.name);
    const CommandLine line = Parse(c.arguments);
    EXPECT_EQ(line.action, c.action);
    EXPECT_EQ(line.mapFolder, c.map);
    EXPECT_EQ(line.script, c.script);
    EXPECT_EQ(line.problem, c.problem);
  }
}

TEST(CommandLine, HelpExplainsEveryOptionAndTheBatchMode) {
  const std::string help = kHelp;
  // rfind from position 0 returning 0 means the help text starts with this usage line.
  EXPECT_EQ(help.rfind("usage: strandelia [[--map] DIR] [--batch FILE|-]\n", 0), 0u);
  for (const char* word : {"--map DIR", "--batch FILE", "--help", "--version", "new-map",
                           "add-track", "_data/chromosomes", "message box", "Exit status"}) {
    EXPECT_NE(help.find(word), std::string::npos) << word;
  }
}

}  // namespace
}  // namespace strandelia
