#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "text/LineList.h"

namespace strandelia {

// The zoom history: one "first<TAB>last" line per zoom, the newest last.
void RecordZoom(LineList& fslZoomed, int32_t first, int32_t last);

// Undoes the newest zoom: removes it and returns the range of the one before, which stays; none
// when no entry remains or the remaining entry is not two fields.
struct UndoneZoom {
  bool historyLeft;
  std::optional<std::pair<int32_t, int32_t>> range;
};
UndoneZoom UndoZoom(LineList& fslZoomed);

}  // namespace strandelia
