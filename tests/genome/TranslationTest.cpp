/*
 * Checks the translation helpers on fixed cases: ReverseComplement over IUPAC codes and letter
 * case, AminoAcidOf by the standard genetic code, and FrameCodons, which gives each codon's amino
 * acid and middle position in three frames per strand. The last test cuts every stretch out of
 * kChromosome. It checks that the codons found in each stretch are exactly the whole chromosome's
 * codons lying inside it, at the same positions.
 */
#include "genome/Translation.h"

#include <gtest/gtest.h>

#include <string>

namespace strandelia {
namespace {

TEST(Translation, ReverseComplementTakesIupacCodesAndCaseAndMakesTheRestN) {
  struct Case {
    const char* bases;
    const char* complement;
  };
  // U pairs with A, and each ambiguity code swaps with its complement keeping its case. Any other
  // byte, including '-', '*', '.' and a lone non-ASCII byte, becomes N.
  const Case cases[] = {
      {"", ""},         {"ACGT", "ACGT"},
      {"AACG", "CGTT"}, {"acgtn", "nacgt"},
      {"U", "A"},       {"RYKMSWBDHV", "BDHVWSKMRY"},
      {"rykm", "kmry"}, {"A-*.x\xC3", "NNNNNT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bases);
    EXPECT_EQ(ReverseComplement(c.bases), c.complement);
  }
}

// Each amino acid of the standard code from one of its codons, and the codons that read as X.
TEST(Translation, CodonsReadByTheStandardCode) {
  struct Case {
    const char* codon;
    char aminoAcid;
  };
  // Lower case and U read as the matching upper-case DNA bases. A codon holding N, an ambiguity
  // code or a gap reads X, even GCN, whose third base does not change the amino acid.
  const Case cases[] = {
      {"ATG", 'M'}, {"TAA", '*'}, {"TAG", '*'}, {"TGA", '*'}, {"TGG", 'W'}, {"TTT", 'F'},
      {"TTA", 'L'}, {"CTG", 'L'}, {"ATA", 'I'}, {"GTC", 'V'}, {"TCA", 'S'}, {"AGC", 'S'},
      {"CCC", 'P'}, {"ACA", 'T'}, {"GCT", 'A'}, {"TAT", 'Y'}, {"CAT", 'H'}, {"CAG", 'Q'},
      {"AAT", 'N'}, {"AAA", 'K'}, {"GAC", 'D'}, {"GAA", 'E'}, {"TGT", 'C'}, {"CGA", 'R'},
      {"AGG", 'R'}, {"GGG", 'G'}, {"atg", 'M'}, {"uag", '*'}, {"AUG", 'M'}, {"ATN", 'X'},
      {"NTG", 'X'}, {"GCN", 'X'}, {"ARG", 'X'}, {"A-G", 'X'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codon);
    EXPECT_EQ(AminoAcidOf(c.codon[0], c.codon[1], c.codon[2]), c.aminoAcid);
  }
}

// A chromosome of 18 bases whose reverse complement is ATGTCAGGGCTATTTCAT.
constexpr std::string_view kChromosome = "ATGAAATAGCCCTGACAT";

std::string Letters(const std::vector<Codon>& codons) {
  std::string letters;
  for (const Codon& codon : codons) letters += codon.aminoAcid;
  return letters;
}

TEST(Translation, TheSixFramesOfAKnownSequenceWithStartsAndStops) {
  struct Case {
    Strand strand;
    int frame;
    int64_t firstMiddle;  // the others follow every three bases
    const char* aminoAcids;
  };
  // Reverse-strand codons are listed by ascending forward position. Reverse frame 0 therefore
  // reads the reverse complement's M S G L F H backwards as HFLGSM, and its last codon, CAT, lies
  // on forward bases 1 to 3 with middle 2.
  const Case cases[] = {
      {Strand::Forward, 0, 2, "MK*P*H"}, {Strand::Forward, 1, 3, "*NSPD"},
      {Strand::Forward, 2, 4, "EIALT"},  {Strand::Reverse, 0, 2, "HFLGSM"},
      {Strand::Reverse, 1, 4, "FYGQC"},  {Strand::Reverse, 2, 3, "SIARV"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.strand == Strand::Forward ? '+' : '-') << c.frame);
    const std::vector<Codon> codons =
        FrameCodons(kChromosome, 1, static_cast<int64_t>(kChromosome.size()), c.strand, c.frame);
    EXPECT_EQ(Letters(codons), c.aminoAcids);
    for (size_t i = 0; i < codons.size(); ++i) {
      // Middles step by three bases within a frame.
      EXPECT_EQ(codons[i].middle, c.firstMiddle + 3 * static_cast<int64_t>(i));
    }
  }
}

// Any stretch of the chromosome gives the codons of the whole chromosome that lie in it, at the
// same places: a range read elsewhere, as a pan reads it, never shifts a frame.
TEST(Translation, FramesStayPutWhereverTheBasesStart) {
  const auto length = static_cast<int64_t>(kChromosome.size());
  for (const Strand strand : {Strand::Forward, Strand::Reverse}) {
    for (int frame = 0; frame < 3; ++frame) {
      const std::vector<Codon> whole = FrameCodons(kChromosome, 1, length, strand, frame);
      for (int64_t start = 1; start <= length; ++start) {
        // end runs to length + 1 so that stretches reaching the last base and empty stretches (end
        // == start) are both tried.
        for (int64_t end = start; end <= length + 1; ++end) {
          SCOPED_TRACE(::testing::Message()
                       << "frame " << frame << ", bases " << start << ".." << end - 1);
          std::vector<Codon> expected;
          for (const Codon& codon : whole) {
            // A codon belongs to the stretch only when all three bases, middle - 1 to middle + 1,
            // lie in start..end-1.
            if (codon.middle - 1 >= start && codon.middle + 1 < end) expected.push_back(codon);
          }
          // The stretch is passed with its own first position but with the whole chromosome's
          // length, not the stretch's.
          const std::vector<Codon> part = FrameCodons(
              kChromosome.substr(static_cast<size_t>(start - 1), static_cast<size_t>(end - start)),
              start, length, strand, frame);
          ASSERT_EQ(part.size(), expected.size());
          for (size_t i = 0; i < part.size(); ++i) {
            EXPECT_EQ(part[i].middle, expected[i].middle);
            EXPECT_EQ(part[i].aminoAcid, expected[i].aminoAcid);
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace strandelia
