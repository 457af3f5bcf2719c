#pragma once

#include <string>
#include <string_view>

#include "text/LineList.h"
#include "ui/MenuItem.h"

namespace strandelia {

// The text after the last "." of a name, provided no "\" or ":" follows it; empty otherwise.
std::string_view ExtensionOf(std::string_view name);

// Whether a lower-cased extension names one of the five track kinds.
bool IsTrackKind(std::string_view kind);

// Appends one menu per catalogue folder of programFolder (ending in "/") to the menu bar: a real
// directory, not a link, that its owner may write and whose name starts with neither "." nor "_".
// Track items get onTrack as their click action.
void AddCatalogueMenus(MenuItem& bar, const std::string& programFolder,
                       const MenuItem::Action& onTrack);

// Fills parent with the items of folder (ending in "/"), recursively. Links that lead back to a
// folder being walked are not followed again.
void AddFolderMenu(const std::string& folder, MenuItem& parent, const MenuItem::Action& onTrack);

// The track path of a track item, rebuilt from the captions: folders joined by "\".
std::string TrackPathOf(const MenuItem& item);

// Removes every entry equal to path (letter case significant), then appends it.
void ShowTrack(LineList& fslDisplayed, const std::string& path);

}  // namespace strandelia
