#include "system/WorkspaceFolders.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>

#include "base/Format.h"
#include "base/UserError.h"
#include "system/FileIo.h"

namespace strandelia {
namespace {

std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// The path with every link resolved; none when it cannot be resolved.
std::optional<std::string> Resolved(const std::string& path) {
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) == nullptr) return std::nullopt;
  return WithoutTrailingSlash(resolved);
}

bool IsChildFolder(const std::string& parent, const std::string& folder) {
  if (parent.empty() || parent.back() != '/' || folder.compare(0, parent.size(), parent) != 0) {
    return false;
  }
  const std::string name = WithoutTrailingSlash(folder.substr(parent.size()));
  return !name.empty() && name != "/" && IsPlainFileName(name);
}

}  // namespace

MapFolders FoldersOf(const std::string& programFolder) {
  return MapFolders{programFolder,
                    programFolder + "_data/",
                    programFolder + "temp/",
                    programFolder + "_stats/",
                    programFolder + "_seqs/",
                    programFolder + "temp/.rows/"};
}

std::optional<std::string> WorkspaceFolderProblem(const std::string& programFolder,
                                                  const std::string& folder, PathForm form) {
  const std::string native = WithoutTrailingSlash(NativePath(folder, form));
  struct stat info {};
  // Anything but a link or a folder cannot be written into anyway.
  if (::lstat(native.c_str(), &info) != 0 || !(S_ISLNK(info.st_mode) || S_ISDIR(info.st_mode)))
    return std::nullopt;
  // A folder, not a link, named directly in the program folder lies inside it wherever the links
  // above it lead; only other paths need resolving.
  if (S_ISDIR(info.st_mode) && IsChildFolder(programFolder, folder)) return std::nullopt;
  const std::optional<std::string> inside = Resolved(native);
  const std::optional<std::string> root = Resolved(NativePath(programFolder, form));
  const bool contained = inside && root && inside->size() > root->size() &&
                         inside->compare(0, root->size(), *root) == 0 &&
                         (*inside)[root->size()] == '/';
  if (S_ISDIR(info.st_mode) && contained) return std::nullopt;
  return Format(
      "The workspace folder \"%s\" is a link or lies outside the program folder: nothing is "
      "written through it",
      folder.c_str());
}

void CheckWorkspaceFolder(const std::string& programFolder, const std::string& folder) {
  if (auto problem = WorkspaceFolderProblem(programFolder, folder)) throw UserError(*problem);
}

}  // namespace strandelia
