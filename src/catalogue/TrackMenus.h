#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "system/LineList.h"
#include "tracks/TrackKinds.h"
#include "ui/MenuItem.h"

namespace strandelia {

// The catalogue walk ends whatever the folders hold: the menus hold at most maxEntries entries,
// nested at most maxDepth deep.
struct CatalogueLimits {
  int maxEntries = 100000;
  int maxDepth = 64;
};

// A folder a catalogue walk read, and when it last changed as the walk found it: a folder's
// modification time moves whenever an entry is added to it, removed from it or renamed in it.
struct WalkedFolder {
  std::string path;  // ending in "/"
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t modified = 0;  // ns since the epoch
  // False only when the walk read every name in it and none was a temporary file's.
  bool mayHoldTemporaryFiles = true;
};

// Appends one menu per catalogue folder of programFolder (ending in "/") to the menu bar: a real
// directory, not a link, that its owner may write and whose name starts with neither "." nor "_".
// What choosing a track item does; the item and its track's kind.
using TrackAction = std::function<void(MenuItem&, TrackKind)>;

// Track items get onTrack as their click action. Every folder is walked at most once (by device
// and inode), so links to a folder above, to "/" or fanning out cost nothing more; the program
// folder and those above it count as walked. A FIFO, socket or device is never a track. Past a
// limit the walk stops; the result is then the warning to show, naming the folder.
// With walkedFolders, every folder walked is added to it, the program folder first.
std::optional<std::string> AddCatalogueMenus(MenuItem& bar, const std::string& programFolder,
                                             const TrackAction& onTrack,
                                             CatalogueLimits limits = {},
                                             std::vector<WalkedFolder>* walkedFolders = nullptr);

// Whether a folder changed since the walk read it, or is gone: the menus then no longer show
// what the folders hold.
bool AnyFolderChanged(const std::vector<WalkedFolder>& folders);

// Brings the children of menu from first to before end, catalogue menus and track items, in line
// with those of fresh, a catalogue walked afresh, whose children it takes. An item whose file or
// folder is still there stays the same object, its menu brought in line in turn, so that a front
// end's menus that show it stay valid; kept, too, is the item pinned and the menus that hold it,
// whatever became of their folders. Gives whether any item came, went or moved.
bool RefreshCatalogueMenus(MenuItem& menu, int first, int end, MenuItem& fresh,
                           const MenuItem* pinned = nullptr);

// The track item of a track path ("bed\\peaks.posn"), its folders and file name in any letter
// case; none when the menus do not list it.
MenuItem* FindTrackItem(MenuItem& bar, std::string_view trackPath);

// The track path of a track item of kind, rebuilt from the captions: folders joined by "\".
std::string TrackPathOf(const MenuItem& item, TrackKind kind);

// The caption of a track path's item: its file name without the kind's extension.
std::string TrackCaptionOf(std::string_view path);

}  // namespace strandelia
