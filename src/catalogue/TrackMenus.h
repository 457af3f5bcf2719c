#pragma once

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

// Appends one menu per catalogue folder of programFolder (ending in "/") to the menu bar: a real
// directory, not a link, that its owner may write and whose name starts with neither "." nor "_".
// What choosing a track item does; the item and its track's kind.
using TrackAction = std::function<void(MenuItem&, TrackKind)>;

// Track items get onTrack as their click action. Every folder is walked at most once (by device
// and inode), so links to a folder above, to "/" or fanning out cost nothing more; the program
// folder and those above it count as walked. A FIFO, socket or device is never a track. Past a
// limit the walk stops; the result is then the warning to show, naming the folder.
// With walkedFolders, every folder walked is added to it (each ending in "/").
std::optional<std::string> AddCatalogueMenus(MenuItem& bar, const std::string& programFolder,
                                             const TrackAction& onTrack,
                                             CatalogueLimits limits = {},
                                             std::vector<std::string>* walkedFolders = nullptr);

// The track path of a track item of kind, rebuilt from the captions: folders joined by "\".
std::string TrackPathOf(const MenuItem& item, TrackKind kind);

// The caption of a track path's item: its file name without the kind's extension.
std::string TrackCaptionOf(std::string_view path);

}  // namespace strandelia
