// A row that carries its transcript's structure is drawn with it once it is wide enough: exons
// as boxes, the coding part the row's full height and the rest lower, the introns a thin line
// with chevrons along the strand; a narrower row, or one of a track without models, is a span.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "support/NucleotideColumns.h"

namespace strandelia {
namespace {

using testing::CrLf;

constexpr Pixel kBeige = PixelFromRgb(245, 245, 220);
constexpr Pixel kRed = PixelFromRgb(255, 0, 0);
constexpr Pixel kBlue = PixelFromRgb(0, 0, 255);

// One chromosome: the track's row is map rows 20 to 39, its middle row 30.
class GeneModelDrawing : public testing::NucleotideColumns {
 protected:
  GeneModelDrawing() : NucleotideColumns("chr1=99999\r\n") {}
  // The rows of nucleotide p's column the row's colour covers, from the row's top.
  std::string Column(int64_t p, Pixel colour) const {
    std::string shape;
    for (int y = 20; y < 40; ++y) shape += At(p, y) == colour ? '#' : '.';
    return shape;
  }
};

constexpr const char* kColumns = "#chromosome\tstart\tend\tstrand\tname\texons\tcoding";

TEST_F(GeneModelDrawing, ExonsCodingPartAndIntronsEachHaveTheirShape) {
  Show(CrLf({"#clRed", kColumns, "chr1\t1101\t1900\t+\tg1\t1101-1300,1601-1900\t1201-1800"}));
  const std::string full = "..##################";  // under the band's separator
  const std::string lower = ".....##########.....";
  const std::string line = "..........##........";
  EXPECT_EQ(Column(1100, kRed), "....................") << "before the row";
  EXPECT_EQ(Column(1150, kRed), lower) << "the first exon's part before the coding part";
  EXPECT_EQ(Column(1250, kRed), full) << "coding";
  EXPECT_EQ(Column(1700, kRed), full) << "coding";
  EXPECT_EQ(Column(1850, kRed), lower) << "after the coding part";
  EXPECT_EQ(Column(1450, kRed).substr(0, 7), ".......") << "an intron is thin";
  EXPECT_EQ(Column(1450, kRed).substr(14), "......");
  // Chevrons point right along the intron: some column of it reaches above its line.
  int marked = 0;
  for (int64_t p = 1301; p <= 1600; ++p) marked += Column(p, kRed) != line;
  EXPECT_GT(marked, 20);
  EXPECT_EQ(At(1450, 25), kBeige);
}

TEST_F(GeneModelDrawing, ThePointerReadsThePartOfTheModelUnderIt) {
  Show(CrLf({"#clRed", kColumns, "chr1\t1101\t1900\t+\tg1\t1101-1300,1601-1900\t1201-1800",
             "chr1\t1101\t1900\t-\tg2\t1101-1300,1601-1900\t1201-1800"}));
  const struct {
    int64_t p;
    const char* plus;
    const char* minus;
  } cases[] = {
      {1150, "exon 1 of 2, 5' UTR", "exon 2 of 2, 3' UTR"},
      {1250, "exon 1 of 2, coding", "exon 2 of 2, coding"},
      {1450, "intron 1 of 1", "intron 1 of 1"},
      {1850, "exon 2 of 2, 3' UTR", "exon 1 of 2, 5' UTR"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.p);
    std::vector<std::string> lines;
    // The features' lines, without the details indented under them.
    for (std::string& line : viewer->FeaturesAt(static_cast<int>(c.p - 1001), 30)) {
      if (!line.starts_with(' ')) lines.push_back(std::move(line));
    }
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<std::string>{"g1 (+), nt 1,101-1,900, " + std::string(c.plus),
                                               "g2 (-), nt 1,101-1,900, " + std::string(c.minus)}));
  }
}

TEST_F(GeneModelDrawing, ATranscriptThatCodesForNothingHasItsExonsFull) {
  Show(CrLf({"#clBlue", kColumns, "chr1\t1101\t1900\t-\tnc\t1101-1300,1601-1900\t."}));
  EXPECT_EQ(Column(1150, kBlue), "..##################");
  EXPECT_EQ(Column(1850, kBlue), "..##################");
  EXPECT_EQ(Column(1450, kBlue).substr(0, 7), ".......");
}

TEST_F(GeneModelDrawing, NarrowRowsTracksWithoutModelsAndUnreadableModelsAreSpans) {
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"no model columns", CrLf({"#clRed", "#chromosome\tstart\tend\tstrand\tname\tx\ty",
                                 "chr1\t1101\t1900\t+\tg1\t1101-1300,1601-1900\t1201-1800"})},
      {"exons out of order",
       CrLf({"#clRed", kColumns, "chr1\t1101\t1900\t+\tg1\t1601-1900,1101-1300\t1201-1800"})},
      {"an exon past the row", CrLf({"#clRed", kColumns, "chr1\t1101\t1900\t+\tg1\t1101-1950\t."})},
      {"a coding part past the row",
       CrLf({"#clRed", kColumns, "chr1\t1101\t1900\t+\tg1\t1101-1900\t1001-1800"})},
      {"not a span", CrLf({"#clRed", kColumns, "chr1\t1101\t1900\t+\tg1\t1101-x\t."})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Show(c.text);
    for (int64_t p : {1150, 1450, 1850}) EXPECT_EQ(Column(p, kRed), "..##################") << p;
  }
  // Seven columns wide: too narrow for its structure.
  Show(CrLf({"#clRed", kColumns, "chr1\t1101\t1108\t+\tg1\t1101-1102,1106-1108\t."}));
  for (int64_t p = 1101; p < 1108; ++p) EXPECT_EQ(Column(p, kRed), "..##################") << p;
}

}  // namespace
}  // namespace strandelia
