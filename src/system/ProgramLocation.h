#pragma once

#include <optional>
#include <string>

namespace strandelia {

// Where the program runs from: the program file's name supplies the titles, the program folder
// holds the map.
struct ProgramLocation {
  std::string programFile;    // full path of the program file
  std::string programFolder;  // the folder the map lives in, ending in "/"
  // The map folder's name when the folder was given rather than found beside the program file;
  // it then supplies the titles instead of the program file's name.
  std::string mapName = {};
};

// The file the operating system runs, links resolved; empty when it cannot tell.
std::string RunningProgramFile();

// The program file is the link the program was started through, if it was started through one
// (a link placed in a map folder opens that map under the link's name), else the file the
// operating system reports. The program folder is its folder, or the given map folder, whose name
// then supplies the titles. The folder always ends in "/".
ProgramLocation LocateProgram(const char* argv0, const std::optional<std::string>& mapFolder);

// The same program with the map in the given folder.
ProgramLocation WithMapFolder(ProgramLocation location, const std::string& mapFolder);

// Why the folder cannot be opened as a map, in one line that names it; none when it can. Nothing
// is created or changed.
std::optional<std::string> MapFolderProblem(const std::string& folder);

}  // namespace strandelia
