#pragma once

#include <cstdint>

#include "navigation/ZoomHistory.h"

namespace strandelia {

// The range to show for a wanted one on a map of width columns: a range narrower than the map
// exactly, else whole pixels, scale × width nucleotides for the least scale that holds it; placed
// about its middle, then
// moved, never shrunk, to lie within 1..end (all of 1..end when that is narrower). last - first
// is at least minSpan, the fields' least distance. Wanted ends may lie anywhere, reversed or
// past either edge.
NtRange FitRange(int64_t wantedFirst, int64_t wantedLast, int width, int64_t minSpan, int32_t end);

}  // namespace strandelia
