#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "text/LineList.h"
#include "ui/MenuItem.h"

namespace strandelia {

// The text after the last "." of a name, provided no "\" or ":" follows it; empty otherwise.
std::string_view ExtensionOf(std::string_view name);

// Whether a lower-cased extension names one of the five track kinds.
bool IsTrackKind(std::string_view kind);

// The catalogue walk ends whatever the folders hold: the menus hold at most maxEntries entries,
// nested at most maxDepth deep.
struct CatalogueLimits {
  int maxEntries = 100000;
  int maxDepth = 64;
};

// Appends one menu per catalogue folder of programFolder (ending in "/") to the menu bar: a real
// directory, not a link, that its owner may write and whose name starts with neither "." nor "_".
// Track items get onTrack as their click action. Every folder is walked at most once (by device
// and inode), so links to a folder above, to "/" or fanning out cost nothing more; the program
// folder and those above it count as walked. A FIFO, socket or device is never a track. Past a
// limit the walk stops; the result is then the warning to show, naming the folder.
std::optional<std::string> AddCatalogueMenus(MenuItem& bar, const std::string& programFolder,
                                             const MenuItem::Action& onTrack,
                                             CatalogueLimits limits = {});

// The track path of a track item, rebuilt from the captions: folders joined by "\".
std::string TrackPathOf(const MenuItem& item);

// Removes every entry equal to path (letter case significant), then appends it.
void ShowTrack(LineList& fslDisplayed, const std::string& path);

}  // namespace strandelia
