#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace strandelia {

// The reading frames are fixed by chromosome position, so that a range read from anywhere gives
// the same codons and panning never shifts them. Positions count from 1; a codon covers p, p + 1
// and p + 2.
// - Forward frame f (0, 1 or 2) holds the codons with (p - 1) % 3 == f: frame 0 starts at the
//   chromosome's first base.
// - Reverse frame f holds the codons read right to left on the reverse strand whose first base,
//   p + 2, has (length - (p + 2)) % 3 == f: frame f of the whole chromosome's reverse complement,
//   frame 0 starting at its last base.
enum class Strand { Forward, Reverse };

// Bases a range needs on each side so that every codon with a base in it is whole.
constexpr int64_t kCodonMargin = 2;

// The complementary base: IUPAC codes (U as T) complemented, letter case kept; anything else 'N'.
char ComplementOf(char base);
// The bases read backwards, each complemented.
std::string ReverseComplement(std::string_view bases);
// The amino acid of a codon in the standard genetic code as one letter, '*' for a stop; 'X' when
// a base is not A, C, G, T or U (in either case).
char AminoAcidOf(char first, char second, char third);

struct Codon {
  int64_t middle;  // the position of its middle base, the same on either strand
  char aminoAcid;
};

// The codons of a frame of strand that lie whole in bases, which hold the chromosome's bases
// from position start on, from left to right; chromosomeLength places the reverse frames.
std::vector<Codon> FrameCodons(std::string_view bases, int64_t start, int64_t chromosomeLength,
                               Strand strand, int frame);

}  // namespace strandelia
