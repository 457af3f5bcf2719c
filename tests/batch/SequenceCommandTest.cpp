#include "batch/SequenceCommand.h"

#include <gtest/gtest.h>

#include <string>

#include "support/BatchScript.h"

namespace strandelia {
namespace {

// Chromosomes A and B with their FASTA files in lines of 10 bases and the index new-map writes.
class SequenceCommand : public testing::ScriptedMap {
 protected:
  void SetUp() override {
    WriteGenome("chrA=40\r\nchrB=24\r\nchrC=20000\r\nchrD=10\r\n");
    std::string index;
    for (const auto& [id, bases] :
         {std::pair<std::string, std::string>{"chrA", kChrA}, {"chrB", kChrB}}) {
      std::string fasta = ">" + id + "\n";
      for (size_t at = 0; at < bases.size(); at += 10) fasta += bases.substr(at, 10) + "\n";
      folder.Write("_data/" + id + ".fasta", fasta);
      index += id + "\t" + std::to_string(bases.size()) + "\t6\t10\t11\n";
    }
    folder.Write("_data/sequences.fai", index);
  }

  static constexpr const char* kChrA = "CCATGAAATAGCCCTGACATTTTAAACCCGTAGGCATGCA";
  static constexpr const char* kChrB = "GGGNNNatgtgaTTTAAAGGGCCC";
};

// On a map of 30 columns; each amino acid stands under the middle base of its codon, and the
// reverse frames count from the chromosome's last base.
TEST_F(SequenceCommand, PrintsTheBasesDrawnAndTheirFramesOnEitherStrand) {
  EXPECT_EQ(Run("resize 30 200\ngoto chrB:1-24\nrange\nsequence -\n"),
            "range: 1 24\n"
            "sequence: chrB 1-24\n"
            "+   GGGNNNatgtgaTTTAAAGGGCCC\n"
            "+1   G  X  M  *  F  K  G  P\n"
            "+2    X  X  C  D  L  K  G\n"
            "+3     X  X  V  I  *  R  A\n"
            "-   CCCNNNtacactAAATTTCCCGGG\n"
            "-1   P  X  H  S  K  F  P  G\n"
            "-2     X  X  H  N  L  P  G\n"
            "-3    X  X  T  I  *  L  A\n");
}

// A range inside the chromosome shows the codons its edges cut, read from the bases beside it,
// in the frames a view from the chromosome's start shows.
TEST_F(SequenceCommand, CodonsCutByTheRangeAreReadWholeAndFramesDoNotShift) {
  EXPECT_EQ(
      Run("resize 30 200\ngoto chrA:1-30\nrange\nsequence\ngoto chrA:5-34\nrange\nsequence\n"),
      "range: 1 30\n"
      "sequence: chrA 1-30\n"
      "+   CCATGAAATAGCCCTGACATTTTAAACCCG\n"
      "+1   P  *  N  S  P  D  I  L  N  P\n"
      "+2    H  E  I  A  L  T  F  *  T  R\n"
      "+3     M  K  *  P  *  H  F  K  P\n"
      "range: 5 34\n"
      "sequence: chrA 5-34\n"
      "+   GAAATAGCCCTGACATTTTAAACCCGTAGG\n"
      "+1  *  N  S  P  D  I  L  N  P  *\n"
      "+2   E  I  A  L  T  F  *  T  R  R\n"
      "+3    K  *  P  *  H  F  K  P  V  G\n");
}

TEST_F(SequenceCommand, AWideViewOrAFileThatCannotServeSaysSo) {
  folder.Write("_data/chrC.fasta", ">chrC\nACGT\n");
  EXPECT_EQ(Run("resize 30 200\nsequence\nzoom 31 61\nsequence chrB\nsequence chrD\nsequence "
                "chrC\n"),
            "sequence: zoom in to at most 10,000 nt to read the sequence (the map draws 21000 nt)\n"
            "sequence: chrB ends at 24, before the map's first nucleotide 31\n"
            "box error Strandelia: Fasta file not found: chrD.fasta.\n"
            "box error Strandelia: Cannot read the bases of chrC.fasta: the sequence index "
            "_data/sequences.fai is missing, older than the file or does not match it (new-map "
            "writes it)\n");
}

TEST_F(SequenceCommand, AnUnknownChromosomeStopsTheScript) {
  const testing::ScriptResult result =
      testing::RunScript(folder.Path(), "resize 30 200\ntimer\nsequence chrQ\n");
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err, "strandelia: script line 3: sequence: no chromosome chrQ\n");
}

}  // namespace
}  // namespace strandelia
