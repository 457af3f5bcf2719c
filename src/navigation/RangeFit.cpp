#include "navigation/RangeFit.h"

#include <algorithm>

namespace strandelia {

NtRange FitRange(int64_t wantedFirst, int64_t wantedLast, int64_t minSpan, int32_t end) {
  const int64_t whole = std::max<int64_t>(end, 1);
  const int64_t first = std::min(wantedFirst, wantedLast);
  const int64_t wantedSpan = std::max(wantedFirst, wantedLast) - first;
  const int64_t span = std::clamp<int64_t>(std::max(wantedSpan, minSpan), 0, whole - 1);
  // Widened about the middle; the extra nucleotide of an odd widening goes to the right.
  const int64_t widenedFirst = first - std::max<int64_t>(span - wantedSpan, 0) / 2;
  const int64_t shownFirst = std::clamp<int64_t>(widenedFirst, 1, whole - span);
  return NtRange{static_cast<int32_t>(shownFirst), static_cast<int32_t>(shownFirst + span)};
}

}  // namespace strandelia
