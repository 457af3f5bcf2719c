/*
 * Turns pointer positions on the map into a band and row, and into the nucleotides between two
 * columns.
 */
#include "navigation/Pointer.h"

#include <algorithm>

#include "base/Format.h"

namespace strandelia {

BandRow BandRowAt(int y, int rowsPerBand, int rowHeight) {
  // Rows are counted from y = rowHeight: with 3 rows per band each 10 pixels high, y = 45 lies in
  // band 2, row 0.
  const int64_t c = (int64_t{y} - rowHeight) / (int64_t{rowsPerBand} * rowHeight) + 1;
  const int64_t r = (int64_t{y} - rowHeight) / rowHeight - (c - 1) * rowsPerBand;
  return {c, r};
}

NucleotideSpan NucleotidesBetween(int x1, int x2, const MapColumns& columns) {
  // The two columns may come in either order.
  const auto [left, right] = std::minmax(x1, x2);
  return {ColumnNucleotides(left, columns).first, ColumnNucleotides(right, columns).last};
}

std::string RangeText(int x1, int x2, const MapColumns& columns) {
  const NucleotideSpan span = NucleotidesBetween(x1, x2, columns);
  return Format("nt=%lld-%lld", static_cast<long long>(span.first),
                static_cast<long long>(span.last));
}

}  // namespace strandelia
