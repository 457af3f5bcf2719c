/*
 * Turns the viewer's arguments into a CommandLine. --help and --version end parsing at once, --map
 * and --batch each take the next argument, and one bare argument names the map folder. Anything
 * else gives Usage, with a problem text for the caller to print before kUsage.
 */
#include "app/CommandLine.h"

#include <string_view>

namespace strandelia {

const char* const kUsage =
    "usage: strandelia [[--map] DIR] [--batch FILE|-]\n"
    "       strandelia new-map|add-track ...  (see strandelia new-map --help)\n";

const char* const kHelp =
    "usage: strandelia [[--map] DIR] [--batch FILE|-]\n"
    "       strandelia new-map DIR --fasta GENOME [--genes ANNOTATION] ...\n"
    "       strandelia add-track DIR FILE [--menu PATH] ...\n"
    "\n"
    "Shows the genome map held in a map folder: DIR with --map, else the folder of the program\n"
    "file (or of a link to it, named after the map); when that holds no map, the window asks\n"
    "for one. A map folder holds _data/chromosomes, _data/colors and folders of track files,\n"
    "which become the menus. new-map and add-track make one from a genome's files (--help on\n"
    "each).\n"
    "\n"
    "  --map DIR     open the map in DIR, titled with DIR's name; DIR alone says the same\n"
    "  --batch FILE  no window: run the user actions in FILE (- for standard input), one a line\n"
    "                (resize W H, timer, choose genes>genes, snapshot map.bmp, quit ...); every\n"
    "                message box prints as one line; the README lists the commands\n"
    "  --help, -h    this text\n"
    "  --version     the version\n"
    "\n"
    "Exit status: 0 done; 1 no window could open; 2 the arguments, the script or the map folder\n"
    "cannot be used, or an error stopped the script.\n";

bool IsImportCommand(std::string_view argument) {
  return argument == "new-map" || argument == "add-track";
}

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  // Arguments are read left to right, and a later --map replaces an earlier one; the first
  // decisive argument wins, so "x --help" gives Help but "--bogus --help" gives Usage.
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help" || argument == "-h") {
      line.action = CommandLine::Action::Help;
      return line;
    }
    if (argument == "--version") {
      line.action = CommandLine::Action::Version;
      return line;
    }
    if (argument == "--map" || argument == "--batch") {
      // A final --map or --batch with nothing after it is a usage problem, reported as "--batch
      // needs a value".
      if (i + 1 >= argc) {
        line.action = CommandLine::Action::Usage;
        line.problem = std::string(argument) + " needs a value";
        return line;
      }
      (argument == "--map" ? line.mapFolder : line.script) = argv[++i];
      continue;
    }
    // A lone "-" is no option, so it can name the map folder; a second bare argument, or a bare
    // argument after --map DIR, is unexpected.
    const bool option = argument.size() > 1 && argument[0] == '-';
    // "strandelia ymap" opens ymap, as a file manager's "open with" passes it.
    if (!option && !line.mapFolder) {
      line.mapFolder = std::string(argument);
      continue;
    }
    line.action = CommandLine::Action::Usage;
    line.problem = (option ? "unknown option " : "unexpected argument ") + std::string(argument);
    return line;
  }
  return line;
}

}  // namespace strandelia
