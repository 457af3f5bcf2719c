#include "navigation/WheelZoom.h"

#include <algorithm>
#include <cmath>

namespace strandelia {

std::optional<std::pair<int32_t, int32_t>> WheelZoomRange(int32_t first, int32_t last, int64_t at,
                                                          int steps, int32_t wholeEnd,
                                                          int32_t minSpan) {
  const int64_t span = int64_t{last} - first;
  const int64_t widest = int64_t{wholeEnd} - 1;
  if (span <= 0 || widest < minSpan) return std::nullopt;
  const double scaled = static_cast<double>(span) * std::ldexp(1.0, -steps);
  const int64_t newSpan =
      std::clamp<int64_t>(std::llround(std::min(scaled, static_cast<double>(widest))),
                          std::max<int64_t>(minSpan, 1), widest);
  if (newSpan == span) return std::nullopt;
  // The pointer's share of the range before is its share after.
  const double share =
      std::clamp(static_cast<double>(at - first) / static_cast<double>(span), 0.0, 1.0);
  const int64_t newFirst = std::clamp<int64_t>(
      at - std::llround(share * static_cast<double>(newSpan)), 1, wholeEnd - newSpan);
  const int64_t newLast = newFirst + newSpan;
  if (newFirst == first && newLast == last) return std::nullopt;
  return std::pair{static_cast<int32_t>(newFirst), static_cast<int32_t>(newLast)};
}

}  // namespace strandelia
