/*
 * Reads codons in the standard genetic code along reading frames fixed by chromosome position.
 * CodeIndex turns each base into its place in the order T, C, A, G, so a codon indexes the
 * 64-letter table as 16a + 4b + c. FrameOf gives the frame a position starts on either strand.
 * FrameCodons moves to the first position of the asked frame, then steps by three, reading the
 * reverse strand's codon from its right end with each base complemented.
 */
#include "genome/Translation.h"

#include <algorithm>

namespace strandelia {
namespace {

// The standard genetic code, codons in the order of their bases T, C, A, G.
constexpr std::string_view kStandardCode =
    "FFLLSSSSYY**CC*WLLLLPPPPHHQQRRRRIIIMTTTTNNKKSSRRVVVVAAAADDEEGGGG";

// The base's place in the order T, C, A, G; -1 for any other.
int CodeIndex(char base) {
  switch (base) {
    case 'T':
    case 't':
    case 'U':
    case 'u':
      return 0;
    case 'C':
    case 'c':
      return 1;
    case 'A':
    case 'a':
      return 2;
    case 'G':
    case 'g':
      return 3;
    default:
      return -1;
  }
}

int64_t FrameOf(int64_t p, int64_t chromosomeLength, Strand strand) {
  // The reverse offset counts back from the chromosome's last base to the codon's first base on
  // that strand, p + 2.
  const int64_t offset = strand == Strand::Forward ? p - 1 : chromosomeLength - (p + 2);
  // C++ % keeps the sign of a negative offset, so adding 3 folds it back into 0..2. Length 10,
  // reverse, p = 9: offset -1, -1 % 3 = -1, then (-1 + 3) % 3 = 2.
  return (offset % 3 + 3) % 3;
}

}  // namespace

char ComplementOf(char base) {
  constexpr std::string_view kFrom = "ACGTURYKMSWBDHVNacgturykmswbdhvn";
  constexpr std::string_view kTo = "TGCAAYRMKSWVHDBNtgcaayrmkswvhdbn";
  // kFrom and kTo run in parallel, so the base's index in one picks its complement in the other.
  const size_t at = kFrom.find(base);
  return at == std::string_view::npos ? 'N' : kTo[at];
}

std::string ReverseComplement(std::string_view bases) {
  // Every place is overwritten below; the 'N' fill only sizes the string.
  std::string complement(bases.size(), 'N');
  for (size_t i = 0; i < bases.size(); ++i) {
    complement[bases.size() - 1 - i] = ComplementOf(bases[i]);
  }
  return complement;
}

char AminoAcidOf(char first, char second, char third) {
  const int a = CodeIndex(first);
  const int b = CodeIndex(second);
  const int c = CodeIndex(third);
  // Any base outside T, C, A, G or U gives 'X' before the table is indexed, so the index stays
  // within 0..63. ATG gives 2 * 16 + 0 * 4 + 3 = 35, 'M'.
  if (a < 0 || b < 0 || c < 0) return 'X';
  return kStandardCode[static_cast<size_t>(a * 16 + b * 4 + c)];
}

std::vector<Codon> FrameCodons(std::string_view bases, int64_t start, int64_t chromosomeLength,
                               Strand strand, int frame) {
  std::vector<Codon> codons;
  const int64_t end = start + static_cast<int64_t>(bases.size());
  int64_t p = start;
  while (p < end && FrameOf(p, chromosomeLength, strand) != frame) ++p;
  codons.reserve(static_cast<size_t>(std::max<int64_t>(end - p, 0) / 3));
  // p + 2 < end keeps only codons whose three bases all lie inside bases.
  for (; p + 2 < end; p += 3) {
    const auto at = static_cast<size_t>(p - start);
    // The reverse strand reads right to left, so its first base is at + 2, complemented.
    const char aminoAcid = strand == Strand::Forward
                               ? AminoAcidOf(bases[at], bases[at + 1], bases[at + 2])
                               : AminoAcidOf(ComplementOf(bases[at + 2]),
                                             ComplementOf(bases[at + 1]), ComplementOf(bases[at]));
    codons.push_back({p + 1, aminoAcid});
  }
  return codons;
}

}  // namespace strandelia
