#include "geometry/NucleotideAxis.h"

#include <algorithm>
#include <cmath>

namespace strandelia {

NucleotideAxis::NucleotideAxis(int64_t first, int64_t last, double columns, double nucleotides)
    : fFirst(first), fLast(last), fColumns(columns), fNucleotides(nucleotides) {}

NucleotideAxis::NucleotideAxis(int64_t first, int64_t last, double width)
    : NucleotideAxis(first, std::max(first, last), width,
                     static_cast<double>(std::max(first, last) - first + 1)) {}

NucleotideAxis NucleotideAxis::AtScale(int64_t first, int64_t last, int64_t scale) {
  return NucleotideAxis(first, std::max(first, last), 1, static_cast<double>(scale));
}

double NucleotideAxis::X(int64_t p) const {
  // The product first, so that a whole width and count give a correctly rounded quotient, whose
  // floor is the exact one.
  return static_cast<double>(p - fFirst) * fColumns / fNucleotides;
}

int64_t NucleotideAxis::Column(int64_t p) const {
  return static_cast<int64_t>(std::floor(X(p)));
}

NucleotideAxis ShownAxis(int32_t first, int32_t last, int32_t scale, int width) {
  if (scale <= 0) return NucleotideAxis(first, last, width);
  return NucleotideAxis::AtScale(first, first + int64_t{scale} * width - 1, scale);
}

}  // namespace strandelia
