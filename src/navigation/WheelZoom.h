#pragma once

#include <cstdint>
#include <optional>
#include <utility>

namespace strandelia {

// The visible range after the wheel turned steps notches over nucleotide at: forward (steps > 0)
// halves the range for every notch, backward doubles it, and the nucleotide under the pointer
// keeps its column. The range stays inside 1..wholeEnd with last - first at least minSpan (the
// last field's lowest value is first plus the map's width); none when its width would not change.
std::optional<std::pair<int32_t, int32_t>> WheelZoomRange(int32_t first, int32_t last, int64_t at,
                                                          int steps, int32_t wholeEnd,
                                                          int32_t minSpan);

}  // namespace strandelia
