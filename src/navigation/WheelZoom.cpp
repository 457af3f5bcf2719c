/*
 * Turns wheel notches over a nucleotide into the next visible range. The scale, or the shown count
 * when below one nucleotide a column, is halved or doubled per notch, rounded, clamped, then
 * placed so the pointer's column keeps its nucleotide.
 */
#include "navigation/WheelZoom.h"

#include <algorithm>
#include <cmath>

#include "geometry/MapGeometry.h"

namespace strandelia {

std::optional<std::pair<int32_t, int32_t>> WheelZoomRange(int32_t first, int32_t last, int64_t at,
                                                          int steps, int32_t wholeEnd, int width,
                                                          int32_t minSpan) {
  const MapColumns columns{first, last, ScaleOf(first, last, width), width};
  // A bad width, a reversed range or an empty genome gives no new range.
  if (width <= 0 || last < first || wholeEnd < 1) return std::nullopt;
  const int64_t column = ColumnOf(at, columns);
  // Nucleotides a column, halved or doubled a notch.
  const double perColumn =
      (columns.scale > 0 ? columns.scale : (int64_t{last} - first + 1.0) / width) *
      std::ldexp(1.0, -steps);
  int64_t newFirst = 1;
  int64_t newLast = wholeEnd;
  if (perColumn < 1 && int64_t{minSpan} + 1 < width) {
    // Below a nucleotide a column the range is shown exactly; the pointer's column keeps its
    // nucleotide.
    const int64_t count =
        std::clamp<int64_t>(std::llround(perColumn * width), int64_t{minSpan} + 1, width - 1);
    // The pointer's column keeps at: with width 100, count 50 and column 40, the range starts 20
    // before at.
    newFirst = std::clamp<int64_t>(at - column * count / width, 1,
                                   std::max<int64_t>(1, wholeEnd - count + 1));
    newLast = std::min<int64_t>(newFirst + count - 1, wholeEnd);
  } else {
    // The least whole scale that fits the whole genome in width columns.
    const int64_t widestScale = std::max<int64_t>(1, (int64_t{wholeEnd} + width - 1) / width);
    const int64_t newScale = std::clamp<int64_t>(std::llround(perColumn), 1, widestScale);
    const int64_t drawn = newScale * width;
    // When scale times width covers the genome, the whole of 1..wholeEnd set above stays.
    if (drawn < wholeEnd) {
      const int64_t span = std::min<int64_t>(std::max<int64_t>(drawn - 1, minSpan), wholeEnd - 1);
      // At scale 5, column 40 and at 401, the range becomes 201..700.
      newFirst = std::clamp<int64_t>(at - column * newScale, 1, wholeEnd - span);
      newLast = newFirst + span;
    }
  }
  if (newFirst == first && newLast == last) return std::nullopt;
  return std::pair{static_cast<int32_t>(newFirst), static_cast<int32_t>(newLast)};
}

}  // namespace strandelia
