#include "catalogue/TrackMenus.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/Fields.h"
#include "base/Format.h"
#include "base/Interruption.h"
#include "base/TextCase.h"
#include "system/FileIo.h"

namespace strandelia {
namespace {

using FolderId = std::pair<dev_t, ino_t>;

struct Entry {
  std::string name;
  unsigned char type;  // d_type: DT_UNKNOWN when the listing does not say
};

// Closes a directory stream on every path out.
struct DirectoryStream {
  DIR* stream;
  explicit DirectoryStream(DIR* d) : stream(d) {}
  ~DirectoryStream() {
    if (stream != nullptr) ::closedir(stream);
  }
  DirectoryStream(const DirectoryStream&) = delete;
  DirectoryStream& operator=(const DirectoryStream&) = delete;
};

WalkedFolder StampOf(const std::string& folder, const struct stat& info) {
  return {folder, static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino),
          static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

// Opens a folder without following a FIFO's wait; none for anything but a directory. Its stamp
// is taken before it is read, so that a change while it is read shows as a change.
DIR* OpenFolder(const std::string& folder, FolderId& id, WalkedFolder* stamp = nullptr) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    ::close(fd);
    return nullptr;
  }
  id = {info.st_dev, info.st_ino};
  if (stamp != nullptr) *stamp = StampOf(folder, info);
  DIR* directory = ::fdopendir(fd);
  if (directory == nullptr) ::close(fd);
  return directory;
}

// The entries of a folder, except those starting with "." or "_", in the locale's order
// ignoring case; names that compare equal are listed once. False when the folder holds more
// than limit of them, which are then not all read. Notes whether a temporary file's name was
// among the names read.
bool ListEntries(DIR* directory, size_t limit, std::vector<Entry>& entries,
                 bool& sawTemporaryFile) {
  entries.clear();
  sawTemporaryFile = false;
  while (const dirent* found = ::readdir(directory)) {
    ThrowIfInterrupted();
    const std::string_view name = found->d_name;
    if (IsTemporaryFileName(name)) sawTemporaryFile = true;
    if (name.empty() || name[0] == '.' || name[0] == '_') continue;
    if (entries.size() == limit) return false;
    entries.push_back({std::string(name), found->d_type});
  }
  std::vector<std::string_view> names;
  names.reserve(entries.size());
  for (const Entry& entry : entries) names.push_back(entry.name);
  const std::vector<std::string> keys = CollationKeys(names);
  std::vector<size_t> order(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return keys[a] < keys[b]; });
  std::vector<Entry> sorted;
  sorted.reserve(entries.size());
  for (size_t k = 0; k < order.size(); ++k) {
    if (k > 0 && keys[order[k]] == keys[order[k - 1]]) continue;
    sorted.push_back(std::move(entries[order[k]]));
  }
  entries = std::move(sorted);
  return true;
}

bool IsCatalogueFolder(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
         (info.st_mode & S_IWUSR) != 0;
}

// A FIFO, socket or device, which cannot be a track (links followed).
bool IsSpecialFile(DIR* directory, const Entry& entry) {
  if (entry.type == DT_REG || entry.type == DT_DIR) return false;
  struct stat info {};
  if (::fstatat(::dirfd(directory), entry.name.c_str(), &info, 0) != 0) return false;
  return !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
}

// One walk of the catalogue: the folders already walked, the entries made so far, and where it
// stopped, if it did.
class CatalogueWalk {
 public:
  CatalogueWalk(const TrackAction& onTrack, CatalogueLimits limits,
                std::vector<WalkedFolder>* walkedFolders)
      : fOnTrack(onTrack), fLimits(limits), fWalkedFolders(walkedFolders) {}

  // Counts the folder as walked already.
  void MarkWalked(const std::string& folder) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0) fWalked.insert({info.st_dev, info.st_ino});
  }

  // Fills parent with the items of folder (ending in "/"), recursively. A catalogue folder itself
  // was marked walked in advance, so that links to it from elsewhere show nothing.
  void AddFolderMenu(const std::string& folder, MenuItem& parent, int depth, bool marked) {
    ThrowIfInterrupted();
    if (fStop) return;
    FolderId id;
    WalkedFolder stamp;
    const DirectoryStream directory(OpenFolder(folder, id, &stamp));
    if (directory.stream == nullptr) return;
    if (!fWalked.insert(id).second && !marked) return;
    const size_t stampAt = fWalkedFolders != nullptr ? fWalkedFolders->size() : 0;
    if (fWalkedFolders != nullptr) fWalkedFolders->push_back(std::move(stamp));
    if (depth > fLimits.maxDepth) {
      Stop(folder, Format("folders nest at most %d levels deep", fLimits.maxDepth));
      return;
    }
    std::vector<Entry> entries;
    const size_t room = static_cast<size_t>(fLimits.maxEntries - fEntries);
    bool sawTemporaryFile = true;
    if (!ListEntries(directory.stream, room, entries, sawTemporaryFile)) {
      Stop(folder, Format("the menus hold at most %d entries", fLimits.maxEntries));
      return;
    }
    if (fWalkedFolders != nullptr) {
      (*fWalkedFolders)[stampAt].mayHoldTemporaryFiles = sawTemporaryFile;
    }
    fEntries += static_cast<int>(entries.size());
    for (const Entry& entry : entries) {
      if (fStop) return;
      AddItem(folder, directory.stream, entry, parent, depth);
    }
  }

  const std::optional<std::string>& Warning() const { return fStop; }

 private:
  void AddItem(const std::string& folder, DIR* directory, const Entry& entry, MenuItem& parent,
               int depth) {
    auto item = std::make_unique<MenuItem>();
    item->plainCaption = true;
    const std::optional<TrackKind> kind = TrackKindOfName(entry.name);
    if (kind && !IsSpecialFile(directory, entry)) {
      item->caption = entry.name.substr(0, entry.name.size() - KindName(*kind).size() - 1);
      // The caption leaves out the kind; the name tells a.posn from a.graph.
      item->name = entry.name;
      item->onClick = [onTrack = fOnTrack, kind = *kind](MenuItem& chosen) {
        if (onTrack) onTrack(chosen, kind);
      };
      parent.Add(std::move(item));
      return;
    }
    item->caption = entry.name;
    MenuItem& added = parent.Add(std::move(item));
    // A plain file has no items; only what may be a folder is opened.
    if (entry.type != DT_REG) AddFolderMenu(folder + entry.name + "/", added, depth + 1, false);
    if (added.Count() == 0) added.visible = false;
  }

  void Stop(const std::string& folder, const std::string& reason) {
    fStop =
        Format("The track menus stop at the folder \"%s\": %s.", folder.c_str(), reason.c_str());
  }

  const TrackAction& fOnTrack;
  const CatalogueLimits fLimits;
  std::vector<WalkedFolder>* fWalkedFolders;
  std::set<FolderId> fWalked;
  int fEntries = 0;
  std::optional<std::string> fStop;
};

}  // namespace

std::optional<std::string> AddCatalogueMenus(MenuItem& bar, const std::string& programFolder,
                                             const TrackAction& onTrack, CatalogueLimits limits,
                                             std::vector<WalkedFolder>* walkedFolders) {
  CatalogueWalk walk(onTrack, limits, walkedFolders);
  // The program folder and every folder above it, "/" included, count as walked.
  std::string above = programFolder;
  while (!above.empty() && above.back() == '/') above.pop_back();
  walk.MarkWalked(above.empty() ? "/" : above);
  for (size_t slash = above.rfind('/'); slash != std::string::npos; slash = above.rfind('/')) {
    above.resize(slash);
    walk.MarkWalked(above.empty() ? "/" : above);
  }
  FolderId id;
  WalkedFolder stamp;
  const DirectoryStream top(OpenFolder(programFolder, id, &stamp));
  if (top.stream != nullptr && walkedFolders != nullptr) walkedFolders->push_back(stamp);
  std::vector<Entry> entries;
  bool sawTemporaryFile = true;
  if (top.stream != nullptr &&
      !ListEntries(top.stream, static_cast<size_t>(limits.maxEntries), entries, sawTemporaryFile)) {
    return Format("The track menus stop at the folder \"%s\": the menus hold at most %d entries.",
                  programFolder.c_str(), limits.maxEntries);
  }
  if (top.stream != nullptr && walkedFolders != nullptr) {
    walkedFolders->back().mayHoldTemporaryFiles = sawTemporaryFile;
  }
  std::vector<std::string> folders;
  for (const Entry& entry : entries) {
    const std::string path = programFolder + entry.name;
    if (!IsCatalogueFolder(path)) continue;
    walk.MarkWalked(path);
    folders.push_back(entry.name);
  }
  for (const std::string& name : folders) {
    MenuItem& menu = bar.Add(name);
    menu.plainCaption = true;
    walk.AddFolderMenu(programFolder + name + "/", menu, 1, true);
  }
  return walk.Warning();
}

namespace {

// Items of equal keys stand for the same file or folder.
std::string EntryKey(const MenuItem& item) {
  return item.caption + '\0' + item.name + (item.onClick ? "\0track" : "\0menu");
}

bool Holds(const MenuItem& item, const MenuItem* pinned) {
  for (const MenuItem* at = pinned; at != nullptr; at = at->Parent()) {
    if (at == &item) return true;
  }
  return false;
}

}  // namespace

bool RefreshCatalogueMenus(MenuItem& menu, int first, int end, MenuItem& fresh,
                           const MenuItem* pinned) {
  std::vector<std::unique_ptr<MenuItem>> old = menu.TakeRange(first, end);
  std::unordered_map<std::string, size_t> oldAt;
  for (size_t i = 0; i < old.size(); ++i) oldAt.emplace(EntryKey(*old[i]), i);
  std::vector<std::unique_ptr<MenuItem>> kept;
  bool changed = false;
  size_t next = 0;  // where in old the items kept so far stood in order
  for (std::unique_ptr<MenuItem>& item : fresh.TakeRange(0, fresh.Count())) {
    const auto same = oldAt.find(EntryKey(*item));
    if (same == oldAt.end() || old[same->second] == nullptr) {
      kept.push_back(std::move(item));
      changed = true;
      continue;
    }
    const size_t at = same->second;
    changed = changed || at < next;
    next = at + 1;
    MenuItem& existing = *old[at];
    if (!existing.onClick) {
      changed = RefreshCatalogueMenus(existing, 0, existing.Count(), *item, pinned) || changed;
    }
    existing.visible = item->visible;
    kept.push_back(std::move(old[at]));
  }
  for (std::unique_ptr<MenuItem>& gone : old) {
    if (gone == nullptr) continue;
    changed = true;
    if (Holds(*gone, pinned)) kept.push_back(std::move(gone));
  }
  menu.InsertRange(first, std::move(kept));
  return changed;
}

bool AnyFolderChanged(const std::vector<WalkedFolder>& folders) {
  for (const WalkedFolder& folder : folders) {
    struct stat info {};
    if (::stat(folder.path.c_str(), &info) != 0) return true;
    const WalkedFolder now = StampOf(folder.path, info);
    if (now.device != folder.device || now.inode != folder.inode ||
        now.modified != folder.modified) {
      return true;
    }
  }
  return false;
}

MenuItem* FindTrackItem(MenuItem& bar, std::string_view trackPath) {
  const std::vector<std::string_view> parts = SplitFields(trackPath, '\\');
  if (parts.empty()) return nullptr;
  MenuItem* menu = &bar;
  for (size_t i = 0; i + 1 < parts.size() && menu != nullptr; ++i) menu = menu->Find(parts[i]);
  if (menu == nullptr) return nullptr;
  for (int i = 0; i < menu->Count(); ++i) {
    MenuItem& item = menu->Child(i);
    if (item.onClick && SameText(item.name, parts.back())) return &item;
  }
  return nullptr;
}

std::string TrackCaptionOf(std::string_view path) {
  const size_t slash = path.rfind('\\');
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (TrackKindOfName(name)) name.remove_suffix(ExtensionOf(name).size() + 1);
  return std::string(name);
}

std::string TrackPathOf(const MenuItem& item, TrackKind kind) {
  std::string path = item.caption + "." + std::string(KindName(kind));
  for (const MenuItem* above = item.Parent(); above != nullptr && !above->caption.empty();
       above = above->Parent()) {
    path = above->caption + "\\" + path;
  }
  return path;
}

}  // namespace strandelia
