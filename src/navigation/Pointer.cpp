#include "navigation/Pointer.h"

#include <utility>

#include "base/Format.h"

namespace strandelia {

BandRow BandRowAt(int y, int rowsPerBand, int rowHeight) {
  const int64_t c = (int64_t{y} - rowHeight) / (int64_t{rowsPerBand} * rowHeight) + 1;
  const int64_t r = (int64_t{y} - rowHeight) / rowHeight - (c - 1) * rowsPerBand;
  return {c, r};
}

NucleotideSpan NucleotidesBetween(int x1, int x2, int32_t scale, int32_t first) {
  const int64_t a = NucleotideAt(x1, scale, first);
  const int64_t b = NucleotideAt(x2, scale, first);
  return a <= b ? NucleotideSpan{a, b} : NucleotideSpan{b, a};
}

std::string RangeText(int x1, int x2, int32_t scale, int32_t first) {
  const NucleotideSpan span = NucleotidesBetween(x1, x2, scale, first);
  return Format("nt=%lld-%lld", static_cast<long long>(span.first),
                static_cast<long long>(span.last));
}

}  // namespace strandelia
