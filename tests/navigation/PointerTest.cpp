#include <gtest/gtest.h>

#include "support/BatchScript.h"
#include "support/TestSupport.h"

namespace strandelia {
namespace {

using testing::RunScript;
using testing::TempFolder;

// chr1 fills rows 20..39 and chr2 rows 40..59 of a 1000-pixel map at 100 nt per pixel; chr2
// ends at column 499.
class Pointer : public testing::ScriptedMap {
 protected:
  void SetUp() override { WriteGenome("chr1=99999\r\nchr2=50000\r\n"); }
};

TEST_F(Pointer, HoverShowsChromosomeTrackAndPositionOverColouredPixels) {
  struct Case {
    const char* name;
    const char* move;
    const char* status;
  } cases[] = {
      {"a band", "move 10 30 -",
       "status: X=  10: Y=  30 | chromosome num=   1: id=chr1: nt=1001-1101"},
      {"the second band", "move 0 59 -",
       "status: X=   0: Y=  59 | chromosome num=   2: id=chr2: nt=1-101"},
      {"a separator", "move 10 40 -", "status: "},
      {"the top margin", "move 10 5 -", "status: "},
      {"beyond a chromosome's end", "move 600 50 -", "status: "},
      // Outside the picture nothing is white: the position is worked out as usual.
      {"left of the map", "move -5 30 -",
       "status: X=  -5: Y=  30 | chromosome num=   1: id=chr1: nt=-499--399"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Run("move 10 30 -\n" + std::string(c.move) + "\nstatus\n"),
              std::string(c.status) + "\n");
  }
}

TEST_F(Pointer, HoverNamesTheTrackOfTheRowAndCountsTheScrolledPixels) {
  folder.Write("t/a.posn", "");
  folder.Write("t/b.posn", "");
  EXPECT_EQ(Run("choose t>a\nchoose t>b\nmove 10 50 -\nstatus\n"),
            "status: X=  10: Y=  50 | chromosome num=   1: id=chr1: nt=1001-1101 |t\\b.posn\n");
  // A 50-pixel panel scrolls: the map is 983 pixels wide, 101 nt per pixel.
  EXPECT_EQ(Run("resize 1000 50\nscroll 20\nmove 10 30 -\nstatus\n"),
            "status: X=  10: Y=  50 | chromosome num=   1: id=chr1: nt=1011-1112\n");
}

TEST_F(Pointer, DraggingShowsTheRangeAndTheBand) {
  // Every nucleotide of columns 100 to 300: the last is the last of column 300.
  EXPECT_EQ(Run("press 300 30 left left\nmove 100 500 left\nstatus\nband\n"),
            "status: nt=10001-30100\nband: 300 30 100 80\n");
}

TEST_F(Pointer, ReleasingWithShiftAloneZooms) {
  EXPECT_EQ(Run("drag 100 30 200 30 shift\nrange\nstatus\nband\n"),
            "range: 10001 20100\nstatus: nt=10001-20100\nband: none\n");
  // A click without moving zooms to its column's nucleotides, a nucleotide over ten columns.
  EXPECT_EQ(Run("drag 100 30 100 30 shift\nrange\n"), "range: 10001 10100\n");
  EXPECT_EQ(Run("drag -50 30 100 30 shift\nrange\nhistory\n"),
            "range: 1 10100\nhistory:\n1\t10100\n");
}

TEST_F(Pointer, ReleasingWithAnythingElseOpensTheReport) {
  for (const char* keys : {"-", "shift+ctrl", "shift+alt", "ctrl"}) {
    SCOPED_TRACE(keys);
    EXPECT_EQ(
        Run(std::string("drag 200 30 100 30 ") + keys + "\nlabels\nclose\nrange\nband\n"),
        "labNts: Nucleotides: 10001 - 20100\nlabChroms: Chromosomes:  chr1 \nrange: 1 100000\n"
        "band: 200 30 100 30\n");
  }
}

TEST_F(Pointer, ARightClickRepeatsTheReleaseOnTheStoredBand) {
  // Before any drag the stored points are (0, 0): no band is touched and nothing opens.
  EXPECT_EQ(Run("press 10 30 right -\nrelease 10 30 right -\nstatus\n"), "status: nt=1-1100\n");
  EXPECT_EQ(
      Run("drag 100 30 200 30 -\nclose\npress 300 30 right -\nrelease 300 30 right "
          "-\nlabels\nzoom-in\n"
          "range\n"),
      "labNts: Nucleotides: 10001 - 20100\nlabChroms: Chromosomes:  chr1 \nrange: 9551 20550\n")
      << "Zoom In shows the region on whole pixels about its middle";
}

TEST_F(Pointer, ALeftPressWipesTheBandOfTheLastDrag) {
  EXPECT_EQ(Run("drag 100 30 200 30 -\nclose\nband\npress 10 30 right -\nband\npress 10 30 left "
                "left\nband\n"),
            "band: 100 30 200 30\nband: 100 30 200 30\nband: none\n");
}

}  // namespace
}  // namespace strandelia
