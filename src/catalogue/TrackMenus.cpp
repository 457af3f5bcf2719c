#include "catalogue/TrackMenus.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "text/TextCase.h"

namespace strandelia {
namespace {

using FolderId = std::pair<dev_t, ino_t>;

// Names of a folder's entries, except those starting with "." or "_", in the locale's order
// ignoring case; names that compare equal are listed once.
std::vector<std::string> ListNames(const std::string& folder) {
  std::vector<std::string> names;
  DIR* directory = ::opendir(folder.c_str());
  if (directory == nullptr) return names;
  while (const dirent* entry = ::readdir(directory)) {
    const std::string name = entry->d_name;
    if (name.empty() || name[0] == '.' || name[0] == '_') continue;
    names.push_back(name);
  }
  ::closedir(directory);
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; });
  names.erase(std::unique(names.begin(), names.end(),
                          [](const std::string& a, const std::string& b) {
                            return CompareText(a, b) == 0;
                          }),
              names.end());
  return names;
}

bool IsCatalogueFolder(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
         (info.st_mode & S_IWUSR) != 0;
}

void AddFolderItems(const std::string& folder, MenuItem& parent, const MenuItem::Action& onTrack,
                    std::set<FolderId>& walking) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return;
  const FolderId id{info.st_dev, info.st_ino};
  if (!walking.insert(id).second) return;
  for (const std::string& name : ListNames(folder)) {
    auto item = std::make_unique<MenuItem>();
    item->plainCaption = true;
    const std::string kind = LowerAZ(ExtensionOf(name));
    if (IsTrackKind(kind)) {
      item->caption = name.substr(0, name.size() - kind.size() - 1);
      item->hint = kind;
      item->onClick = onTrack;
      parent.Add(std::move(item));
      continue;
    }
    item->caption = name;
    MenuItem& added = parent.Add(std::move(item));
    AddFolderItems(folder + name + "/", added, onTrack, walking);
    if (added.Count() == 0) added.visible = false;
  }
  walking.erase(id);
}

}  // namespace

std::string_view ExtensionOf(std::string_view name) {
  const size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return {};
  const std::string_view after = name.substr(dot + 1);
  if (after.find_first_of("\\:") != std::string_view::npos) return {};
  return after;
}

bool IsTrackKind(std::string_view kind) {
  return kind == "posn" || kind == "blast" || kind == "freq" || kind == "expr" || kind == "graph";
}

void AddCatalogueMenus(MenuItem& bar, const std::string& programFolder,
                       const MenuItem::Action& onTrack) {
  for (const std::string& name : ListNames(programFolder)) {
    const std::string path = programFolder + name;
    if (!IsCatalogueFolder(path)) continue;
    MenuItem& menu = bar.Add(name);
    menu.plainCaption = true;
    AddFolderMenu(path + "/", menu, onTrack);
  }
}

void AddFolderMenu(const std::string& folder, MenuItem& parent, const MenuItem::Action& onTrack) {
  std::set<FolderId> walking;
  // The folders above this one count as being walked, so a link back to any of them stops.
  std::string above = folder;
  while (!above.empty() && above.back() == '/') above.pop_back();
  for (size_t slash = above.rfind('/'); slash != std::string::npos && slash > 0;
       slash = above.rfind('/')) {
    above.resize(slash);
    struct stat info {};
    if (::stat(above.c_str(), &info) == 0) walking.insert({info.st_dev, info.st_ino});
  }
  AddFolderItems(folder, parent, onTrack, walking);
}

std::string TrackPathOf(const MenuItem& item) {
  std::string path = item.caption + "." + item.hint;
  for (const MenuItem* above = item.Parent(); above != nullptr && !above->caption.empty();
       above = above->Parent()) {
    path = above->caption + "\\" + path;
  }
  return path;
}

void ShowTrack(LineList& fslDisplayed, const std::string& path) {
  for (int i = fslDisplayed.Count() - 1; i >= 0; --i) {
    if (fslDisplayed[i] == path) fslDisplayed.Delete(i);
  }
  fslDisplayed.Add(path);
}

}  // namespace strandelia
