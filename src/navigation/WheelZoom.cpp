#include "navigation/WheelZoom.h"

#include <algorithm>
#include <cmath>

#include "geometry/MapGeometry.h"

namespace strandelia {

std::optional<std::pair<int32_t, int32_t>> WheelZoomRange(int32_t first, int32_t last, int64_t at,
                                                          int steps, int32_t wholeEnd, int width,
                                                          int32_t minSpan) {
  const int32_t scale = ScaleOf(first, last, width);
  if (scale <= 0 || wholeEnd < 1) return std::nullopt;
  const int64_t widestScale = std::max<int64_t>(1, (int64_t{wholeEnd} + width - 1) / width);
  const int64_t newScale = std::clamp<int64_t>(
      std::llround(static_cast<double>(scale) * std::ldexp(1.0, -steps)), 1, widestScale);
  const int64_t drawn = newScale * width;
  int64_t newFirst = 1;
  int64_t newLast = wholeEnd;
  if (drawn < wholeEnd) {
    const int64_t span = std::min<int64_t>(std::max<int64_t>(drawn - 1, minSpan), wholeEnd - 1);
    const int64_t column = (at - first) / scale;
    newFirst = std::clamp<int64_t>(at - column * newScale, 1, wholeEnd - span);
    newLast = newFirst + span;
  }
  if (newFirst == first && newLast == last) return std::nullopt;
  return std::pair{static_cast<int32_t>(newFirst), static_cast<int32_t>(newLast)};
}

}  // namespace strandelia
