#pragma once

#include <cstdint>
#include <optional>
#include <utility>

namespace strandelia {

// The visible range after the wheel turned steps notches over nucleotide at, the first of its
// column, on a map of width columns: forward (steps > 0) halves the nucleotides a column for
// every notch, backward doubles them, and the pointer's column keeps its nucleotides. The range
// is whole pixels inside 1..wholeEnd (all of it when that is narrower) with last - first at
// least minSpan (the last field's lowest value is first plus the map's width); none when it
// would not change.
std::optional<std::pair<int32_t, int32_t>> WheelZoomRange(int32_t first, int32_t last, int64_t at,
                                                          int steps, int32_t wholeEnd, int width,
                                                          int32_t minSpan);

}  // namespace strandelia
