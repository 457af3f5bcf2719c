#pragma once

#include <cstdint>

#include "navigation/ZoomHistory.h"

namespace strandelia {

// The range to show for a wanted one: the wanted range widened about its middle until last -
// first is at least minSpan, then moved, never shrunk, to lie within 1..end (all of 1..end when
// that is narrower). Wanted ends may lie anywhere, reversed or past either edge.
NtRange FitRange(int64_t wantedFirst, int64_t wantedLast, int64_t minSpan, int32_t end);

}  // namespace strandelia
