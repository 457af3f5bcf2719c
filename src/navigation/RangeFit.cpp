#include "navigation/RangeFit.h"

#include <algorithm>

namespace strandelia {

NtRange FitRange(int64_t wantedFirst, int64_t wantedLast, int width, int64_t minSpan, int32_t end) {
  const int64_t whole = std::max<int64_t>(end, 1);
  const int64_t columns = std::max(width, 1);
  const int64_t first = std::min(wantedFirst, wantedLast);
  const int64_t wanted = std::min(std::max(wantedFirst, wantedLast) - first + 1, whole);
  // Fewer nucleotides than columns are shown exactly, each over several columns, as many as the
  // fields keep apart at least.
  const int64_t exact = std::max(wanted, minSpan + 1);
  const int64_t drawn =
      std::min(exact < columns ? exact : (wanted + columns - 1) / columns * columns, whole);
  const int64_t span = std::clamp<int64_t>(std::max(drawn - 1, minSpan), 0, whole - 1);
  // Placed about the middle of what is drawn; the extra nucleotide of an odd widening goes to the
  // right.
  const int64_t placedFirst = first - (drawn - wanted) / 2;
  const int64_t shownFirst = std::clamp<int64_t>(placedFirst, 1, whole - span);
  return NtRange{static_cast<int32_t>(shownFirst), static_cast<int32_t>(shownFirst + span)};
}

}  // namespace strandelia
