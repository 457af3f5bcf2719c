#pragma once

#include <string>

#include "system/FileIo.h"

namespace strandelia {

// new-map replaces a map's data folder in one rename, but its genes track lives in the genes menu
// folder and needs a second one. The new track waits in the new data folder under this name
// until it is moved into place; an empty one means the new genome has no genes, and the old
// track goes. Whatever stops new-map between the two renames, the next new-map or viewer start
// completes the second.
inline constexpr const char* kPendingGenesTrack = "pending-genes.posn";

// Moves a genes track waiting in the map's data folder into its place, or removes the old one;
// nothing when none waits. root ends in "/". A genes folder that is a link is never written
// through: the track then keeps waiting.
void CompletePendingGenesTrack(const std::string& root, PathForm form = PathForm::Program);

}  // namespace strandelia
