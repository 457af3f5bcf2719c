#include "system/ProgramLocation.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace strandelia {
namespace {

namespace fs = std::filesystem;

constexpr const char* kMapFolderHolds =
    "a map folder holds _data/chromosomes (one id=length line per chromosome), _data/colors and "
    "folders of track files";

// Where the shell found the command: the text itself when it names a path, else the first
// executable of that name on the search path.
std::optional<fs::path> CommandPath(std::string_view command) {
  if (command.empty()) return std::nullopt;
  if (command.find('/') != std::string_view::npos) return fs::path(command);
  const char* searchPath = std::getenv("PATH");
  if (searchPath == nullptr) return std::nullopt;
  std::string_view rest = searchPath;
  while (true) {
    const size_t colon = rest.find(':');
    const std::string_view folder = rest.substr(0, colon);
    const fs::path candidate = fs::path(folder.empty() ? "." : folder) / command;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    if (colon == std::string_view::npos) return std::nullopt;
    rest.remove_prefix(colon + 1);
  }
}

fs::path ProgramFile(const char* argv0) {
  std::error_code error;
  const fs::path running = RunningProgramFile();
  if (running.empty()) return fs::absolute(argv0 != nullptr ? argv0 : "strandelia", error);
  // A link to the program keeps its own name and folder; another file of the same name does not
  // count.
  if (const auto command = CommandPath(argv0 != nullptr ? argv0 : "")) {
    if (fs::equivalent(*command, running, error)) {
      return fs::absolute(*command, error).lexically_normal();
    }
  }
  return running;
}

std::string FolderText(const fs::path& folder) {
  std::string text = folder.lexically_normal().string();
  if (text.empty() || text.back() != '/') text += '/';
  return text;
}

}  // namespace

std::string RunningProgramFile() {
  std::error_code error;
  const fs::path running = fs::read_symlink("/proc/self/exe", error);
  return error ? std::string() : running.string();
}

ProgramLocation LocateProgram(const char* argv0, const std::optional<std::string>& mapFolder) {
  const fs::path program = ProgramFile(argv0);
  ProgramLocation location{program.string(), FolderText(program.parent_path()), ""};
  return mapFolder ? WithMapFolder(std::move(location), *mapFolder) : location;
}

ProgramLocation WithMapFolder(ProgramLocation location, const std::string& mapFolder) {
  std::error_code error;
  location.programFolder = FolderText(fs::absolute(mapFolder, error));
  // The folder's name is the last component before the final "/".
  location.mapName = fs::path(location.programFolder).parent_path().filename().string();
  return location;
}

std::optional<std::string> MapFolderProblem(const std::string& folder) {
  std::error_code error;
  std::string shown = fs::absolute(folder, error).lexically_normal().string();
  if (shown.size() > 1 && shown.back() == '/') shown.pop_back();
  const fs::file_status status = fs::status(shown, error);
  if (error && error != std::errc::no_such_file_or_directory) {
    return shown + ": " + error.message() + "; " + kMapFolderHolds;
  }
  if (!fs::exists(status)) return shown + ": no such folder; " + kMapFolderHolds;
  if (!fs::is_directory(status)) return shown + ": not a folder; " + kMapFolderHolds;
  const fs::file_status table = fs::status(fs::path(shown) / "_data" / "chromosomes", error);
  // A FIFO or a device there would block the start or never end.
  if (fs::exists(table) && !fs::is_regular_file(table)) {
    return shown + ": not a map folder, its _data/chromosomes is not a regular file; " +
           kMapFolderHolds;
  }
  if (!fs::is_regular_file(table)) {
    return shown + ": not a map folder, it has no _data/chromosomes; " + kMapFolderHolds;
  }
  return std::nullopt;
}

}  // namespace strandelia
