/*
 * Checks the map's layout, first through the MapGeometry functions with worked numbers, then
 * through viewers opened on a temporary folder whose chromosomes file the MapLayout fixture
 * writes. In these pictures a one-row band is twenty rows tall with two white separator rows at
 * its top, and a twenty-row white strip lies above and below the bands.
 */
#include <gtest/gtest.h>

#include "geometry/MapGeometry.h"
#include "support/RecordingHost.h"
#include "support/TestSupport.h"

namespace strandelia {
namespace {

using testing::RecordingHost;
using testing::TempFolder;
using testing::TestLocation;

constexpr Pixel kWhite = PixelFromRgb(255, 255, 255);
constexpr Pixel kBeige = PixelFromRgb(245, 245, 220);

TEST(MapGeometry, WorkedExample) {
  // Ten bands of three 20-pixel rows are 600 rows, plus 40 for the two strips: 640.
  EXPECT_EQ(MapHeight(10, 3), 640);
  EXPECT_EQ(BandTop(2, 3), 80);
  EXPECT_EQ(BandTop(2, 3) + BandHeight(3), 140);
  EXPECT_EQ(RowTop(2, 2, 3), 120);
  // 12000 nt over 1000 columns is 12 a column; over 1001 columns it rounds down to 11.
  EXPECT_EQ(ScaleOf(1, 12000, 1000), 12);
  // With the range starting at 1, nucleotide 1000 falls in column (1000 - 1) / 12 = 83.
  EXPECT_EQ(XOf(1000, 1, 12), 83);
  EXPECT_EQ(ScaleOf(1, 12000, 1001), 11);
  EXPECT_EQ(MapHeight(10, 2), 440);
  EXPECT_EQ(MapHeight(0, 0), 40);
  // Division truncates toward zero for positions left of the range.
  EXPECT_EQ(XOf(-4, 1, 3), -1);
}

class MapLayout : public ::testing::Test {
 protected:
  // Writes the chromosomes file and an empty colors file before the viewer is made, then sets the
  // panel size, opens the map and fires the startup timer, each step inside Run.
  void Start(const std::string& chromosomes, int width, int height) {
    folder.Write("_data/chromosomes", chromosomes);
    folder.Write("_data/colors", "");
    viewer = std::make_unique<Viewer>(host, TestLocation(folder.Path()));
    viewer->SetPanelClientSize(width, height);
    viewer->Run([&] { viewer->OpenMap(); });
    viewer->Run([&] { viewer->OnStartupTimer(); });
  }
  const MapPicture& Map() const { return viewer->Picture(); }

  TempFolder folder;
  RecordingHost host;
  std::unique_ptr<Viewer> viewer;
};

TEST_F(MapLayout, BandsAreBeigeToTheirLastNucleotideUnderWhiteSeparators) {
  Start("chr1=11999\r\nchr2=6000\r\nchr3=abc\r\n", 1000, 700);
  ASSERT_EQ(Map().Width(), 1000);
  // Three one-row bands plus the two strips: 100 rows.
  ASSERT_EQ(Map().Height(), (3 + 2) * 20);
  EXPECT_EQ(viewer->Map().ScaleText(), "Scale: 12 nt/pixel");
  // chr2 ends at column (6000 - 1) div 12 = 499, exclusive.
  EXPECT_EQ(Map().PixelAt(498, 45), kBeige);
  EXPECT_EQ(Map().PixelAt(499, 45), kWhite);
  // Rows 40 and 41 are the second band's separator; its beige runs from row 42 to row 59.
  for (int y : {40, 41}) EXPECT_EQ(Map().PixelAt(10, y), kWhite);
  EXPECT_EQ(Map().PixelAt(10, 42), kBeige);
  EXPECT_EQ(Map().PixelAt(10, 59), kBeige);
  // A length that is not a number draws no background.
  EXPECT_EQ(Map().PixelAt(0, 65), kWhite);
  for (int y : {0, 19, 80, 99}) EXPECT_EQ(Map().PixelAt(5, y), kWhite);
  EXPECT_FALSE(viewer->Map().ScrollBar().visible);
}

TEST_F(MapLayout, NoChromosomesGiveAWhiteStripOfTwoRows) {
  Start("", 1000, 700);
  EXPECT_EQ(viewer->Data().RangeEnd(), 1000);
  EXPECT_EQ(Map().Height(), 40);
  EXPECT_EQ(viewer->Map().ScaleText(), "Scale: 1 nt/pixel");
}

TEST_F(MapLayout, AScrollBarAppearsOnlyWhenTheMapIsTallerThanThePanel) {
  std::string chromosomes;
  for (int i = 1; i <= 10; ++i)
    chromosomes.append("c").append(std::to_string(i)).append("=11999\r\n");
  // Ten bands and the two strips make 240 rows, exactly the panel's height, so there is no bar and
  // 1017 columns hold 11 nt each.
  Start(chromosomes, 1017, 240);
  EXPECT_FALSE(viewer->Map().ScrollBar().visible);
  EXPECT_EQ(Map().Width(), 1017);
  EXPECT_EQ(viewer->Map().ScaleText(), "Scale: 11 nt/pixel");

  // One row shorter, the map overflows: the bar takes 17 columns, leaving 1000 at 12 nt each, and
  // scrolls by the one hidden row.
  viewer->SetPanelClientSize(1017, 239);
  viewer->Run([&] { viewer->OnPanelResized(); });
  const ScrollBarState& bar = viewer->Map().ScrollBar();
  EXPECT_TRUE(bar.visible);
  EXPECT_EQ(Map().Width(), 1000);
  EXPECT_EQ(viewer->Map().ScaleText(), "Scale: 12 nt/pixel");
  EXPECT_EQ(bar.max, 1);
  EXPECT_EQ(bar.largeChange, 24);
  EXPECT_EQ(bar.smallChange, 2);

  viewer->Run([&] { viewer->ScrollTo(1); });
  EXPECT_EQ(viewer->Map().ImageRect().top, -1);
  EXPECT_EQ(viewer->Map().OverlayRect().top, -1);
  // A redraw scrolls back to the top.
  viewer->Run([&] { viewer->OnPanelResized(); });
  EXPECT_EQ(viewer->Map().ImageRect().top, 0);
}

TEST_F(MapLayout, ARangeNarrowerThanTheMapFillsItAtBaseLevel) {
  // A 500-nt chromosome at two columns a nucleotide ends at column 999.
  Start("chr1=500\r\n", 2000, 700);
  // The whole range, 1 to 1000, two columns a nucleotide.
  EXPECT_EQ(viewer->Map().ScaleText(), "Scale: 2 pixels/nt");
  EXPECT_EQ(Map().PixelAt(5, 30), kBeige);
  EXPECT_EQ(Map().PixelAt(999, 30), kBeige) << "both columns of the chromosome's last nucleotide";
  EXPECT_EQ(Map().PixelAt(1000, 30), kWhite);
}

TEST_F(MapLayout, AMapTallerThanMemoryCouldHoldAsPixelsIsDrawnAnyway) {
  std::string chromosomes;
  for (int i = 1; i <= 30000; ++i)
    chromosomes.append("c").append(std::to_string(i)).append("=1000\r\n");
  Start(chromosomes, 1000, 700);
  EXPECT_TRUE(host.boxes.empty());
  ASSERT_EQ(Map().Height(), (30000 + 2) * 20);
  // The range 1..2000 over 983 columns is 2 nt per pixel: every band ends at column 499.
  ASSERT_EQ(viewer->Map().NtPerPixel(), 2);
  // Band 30000 starts at row 600,000: row 600,001 is separator, beige follows, and row 600,020 is
  // the strip below.
  const int last = 30000 * 20;
  EXPECT_EQ(Map().PixelAt(0, last + 5), kBeige);
  EXPECT_EQ(Map().PixelAt(498, last + 19), kBeige);
  EXPECT_EQ(Map().PixelAt(499, last + 5), kWhite);
  EXPECT_EQ(Map().PixelAt(10, last + 1), kWhite);
  EXPECT_EQ(Map().PixelAt(10, last + 20), kWhite);
}

}  // namespace
}  // namespace strandelia
