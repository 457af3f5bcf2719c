/*
 * Finds the running program's file through /proc/self/exe, or else argv[0] (or "strandelia") made
 * absolute, and takes the program folder from the given map folder or else the file's folder.
 */
#include "ProgramLocation.h"

#include <filesystem>
#include <system_error>

namespace strandelia {

ProgramLocation LocateProgram(const char* argv0, const std::optional<std::string>& mapFolder) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (error) program = fs::absolute(argv0 != nullptr ? argv0 : "strandelia", error);
  ProgramLocation location;
  location.programFile = program.string();
  fs::path folder = mapFolder ? fs::absolute(*mapFolder, error) : program.parent_path();
  std::string text = folder.lexically_normal().string();
  // A normalized path may lack the final slash, so "/maps/yeast" becomes "/maps/yeast/".
  if (text.empty() || text.back() != '/') text += '/';
  location.programFolder = text;
  return location;
}

}  // namespace strandelia
