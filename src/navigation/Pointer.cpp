#include "navigation/Pointer.h"

#include <utility>

#include "text/Format.h"

namespace strandelia {

BandRow BandRowAt(int y, int rowsPerBand, int rowHeight) {
  const int64_t c = (int64_t{y} - rowHeight) / (int64_t{rowsPerBand} * rowHeight) + 1;
  const int64_t r = (int64_t{y} - rowHeight) / rowHeight - (c - 1) * rowsPerBand;
  return {c, r};
}

std::string RangeText(int x1, int x2, int32_t scale, int32_t first) {
  int64_t a = NucleotideAt(x1, scale, first);
  int64_t b = NucleotideAt(x2, scale, first);
  if (a > b) std::swap(a, b);
  return Format("nt=%lld-%lld", static_cast<long long>(a), static_cast<long long>(b));
}

}  // namespace strandelia
