#pragma once

#include <cstdint>

namespace strandelia {

// Where the nucleotides first..last lie across a width of columns (or of a figure's units):
// nucleotide p begins at (p - first) * width / count, count being last - first + 1. The screen's
// whole scale of s nucleotides a column is the axis of s * W nucleotides over W columns; a range
// shorter than its width spreads each nucleotide over several columns.
class NucleotideAxis {
 public:
  // The range across width; an empty range (last < first) counts as one nucleotide.
  NucleotideAxis(int64_t first, int64_t last, double width);
  // The range at scale (at least 1) nucleotides a column: its width is fractional where the range
  // ends inside a column.
  static NucleotideAxis AtScale(int64_t first, int64_t last, int64_t scale);

  int64_t First() const { return fFirst; }
  int64_t Last() const { return fLast; }
  // Where the range ends: the end of its last nucleotide.
  double Width() const { return X(fLast + 1); }
  // Where nucleotide p begins; p may lie outside the range.
  double X(int64_t p) const;
  // The column p begins in, the floor of X(p); exact while the width (or the scale) is whole
  // and (p - first) times it stays below 2^53.
  int64_t Column(int64_t p) const;

 private:
  NucleotideAxis(int64_t first, int64_t last, double columns, double nucleotides);

  int64_t fFirst;
  int64_t fLast;
  // nucleotides nucleotides take columns columns.
  double fColumns;
  double fNucleotides;
};

// What a map width columns wide shows of the range first..last at scale, as its columns draw it:
// scale * width nucleotides from first, the tail of the range that fills no whole column undrawn;
// at scale 0 (fewer nucleotides than columns) the whole range across the width.
NucleotideAxis ShownAxis(int32_t first, int32_t last, int32_t scale, int width);

}  // namespace strandelia
