// A bigWig written here by libBigWig and converted by add-track draws the graph the same values
// draw from a bedGraph.
#include <gtest/gtest.h>

#include <fstream>

#include "import/BigWigWriter.h"
#include "import/ImportFixture.h"
#include "support/BatchScript.h"

namespace strandelia::testing {
namespace {

// Values in 10-nt steps: on chr1 constant over blocks of 5,120 nt (a multiple of the zoom windows
// libBigWig makes for these data), on chr2 alternating between 0 and 10, and a few steps on a
// sequence the map lacks.
std::vector<Interval> Depth() {
  std::vector<Interval> steps;
  for (uint32_t start = 0; start < 100000; start += 10) {
    steps.push_back({"chr1", start, start + 10, static_cast<float>(start / 5120 % 7) * 1.5f});
  }
  for (uint32_t start = 0; start < 40000; start += 10) {
    steps.push_back({"chr2", start, start + 10, start / 10 % 2 == 0 ? 0.0f : 10.0f});
  }
  for (uint32_t start = 0; start < 30; start += 10) steps.push_back({"chrM", start, start + 10, 1});
  return steps;
}

std::string ValueText(float value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

std::string BedGraphOf(const std::vector<Interval>& steps) {
  std::ostringstream text;
  for (const Interval& step : steps) {
    text << step.chromosome << '\t' << step.start << '\t' << step.end << '\t' << step.value << '\n';
  }
  return text.str();
}

class BigWig : public ImportMap {
 protected:
  void SetUp() override {
    ImportMap::SetUp();
    folder.MakeFolder("in");
    bigWig = folder.Path() + "in/depth.bw";
    WriteBigWig(bigWig, Depth());
    ASSERT_EQ(Add(Input("depth.bedgraph", BedGraphOf(Depth()))).status, 0);
  }
  // The map as the viewer draws it with one track.
  std::string Picture(const std::string& track) const {
    const std::string picture = folder.Path() + "picture.bmp";
    const ScriptResult shown = RunScript(
        Map() + "/", "resize 1000 700\ntimer\nchoose " + track + "\nsnapshot " + picture + "\n");
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(shown.out, "");
    return folder.Read("picture.bmp");
  }

  std::string bigWig;
};

TEST_F(BigWig, AtBaseLevelGivesTheRowsOfTheBedGraph) {
  // In the bedGraph's colour, so that only the values could make the pictures differ.
  const std::string colour = LinesOf(Track("bedgraph/depth.graph"))[0].substr(2);
  const CommandResult result = Add(bigWig, {"--full", "--colour", colour});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "bigwig\\depth.graph: 14000 rows\n");
  EXPECT_EQ(result.err,
            "strandelia add-track: 3 rows on chromosomes the map does not have were left out: "
            "chrM (3)\n");
  EXPECT_EQ(RowsOf(Track("bigwig/depth.graph")), RowsOf(Track("bedgraph/depth.graph")));
  EXPECT_TRUE(Picture("bigwig>depth") == Picture("bedgraph>depth"));
}

TEST_F(BigWig, AnIntervalPastItsChromosomesEndIsRefused) {
  const std::string other = folder.Path() + "in/other.bw";
  WriteBigWig(other, {{"chr1", 0, 10, 1}, {"chr2", 49990, 50010, 2}});
  const CommandResult result = Add(other, {"--full"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "strandelia add-track: " + other +
                            ": an interval ends at 50010, past the end of chr2 (50000 nt)\n");
  EXPECT_FALSE(folder.Exists("map/bigwig/other.graph"));
}

TEST_F(BigWig, AtItsZoomLevelAveragesOverTheLevelsWindows) {
  const CommandResult result = Add(bigWig);
  ASSERT_EQ(result.status, 0) << result.err;
  const std::string track = Track("bigwig/depth.graph");
  EXPECT_TRUE(LinesOf(track)[2].starts_with("# means over ")) << LinesOf(track)[2];
  // Windows of equal means that touch make one row.
  std::vector<std::string> blocks;
  for (uint32_t start = 0; start < 100000; start += 5120) {
    blocks.push_back("chr1\t" + std::to_string(start + 1) + "\t" +
                     std::to_string(std::min(start + 5120, 100000u)) + "\t" +
                     ValueText(static_cast<float>(start / 5120 % 7) * 1.5f));
  }
  std::vector<std::string> expected = blocks;
  expected.push_back("chr2\t1\t40000\t5");
  EXPECT_EQ(RowsOf(track), expected);
}

// Values in 1 kb bins are coarser than the one value per 10 nt the windows keep to: the track keeps
// the bins, row for row with the same data as a bedGraph, where windows as wide as the zoom level
// would have averaged them away.
TEST_F(BigWig, BinsCoarserThanTenNucleotidesAreKept) {
  std::vector<Interval> bins;
  for (uint32_t start = 0; start < 100000; start += 1000) {
    bins.push_back({"chr1", start, start + 1000, static_cast<float>(start / 1000 % 13)});
  }
  for (uint32_t start = 0; start < 50000; start += 1000) {
    bins.push_back({"chr2", start, start + 1000, static_cast<float>(start / 1000 % 5) + 0.5f});
  }
  const std::string binned = folder.Path() + "in/bins.bw";
  WriteBigWig(binned, bins);
  ASSERT_EQ(Add(Input("bins.bedgraph", BedGraphOf(bins))).status, 0);
  const CommandResult result = Add(binned);
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "bigwig\\bins.graph: 150 rows\n");
  EXPECT_EQ(RowsOf(Track("bigwig/bins.graph")), RowsOf(Track("bedgraph/bins.graph")));
}

}  // namespace
}  // namespace strandelia::testing
