// A track spread into lanes puts rows that overlap on the screen into lanes of their own, packed
// for the visible range, and the band grows to hold them: the pointer, the labels and the bands
// below follow.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/NucleotideColumns.h"

namespace strandelia {
namespace {

using testing::CrLf;

constexpr Pixel kBeige = PixelFromRgb(245, 245, 220);
constexpr Pixel kRed = PixelFromRgb(255, 0, 0);
constexpr Pixel kWhite = PixelFromRgb(255, 255, 255);

// Two chromosomes at one nucleotide a column from 1001 on, on a 1000-pixel map. Of chr1's rows
// a, b and c overlap one another on the screen and d fits after a; chr2 has one row.
class TrackLanes : public testing::NucleotideColumns {
 protected:
  TrackLanes() : NucleotideColumns("chr1=99999\r\nchr2=50000\r\n") {}
  void ShowRows() {
    Show(CrLf({"#clRed", "chr1\t1101\t1400\t+\ta", "chr1\t1201\t1500\t+\tb",
               "chr1\t1301\t1350\t-\tc", "chr1\t1600\t1700\t+\td", "chr2\t1101\t1200\t+\te"}));
  }
  void ZoomTo(int32_t first, int32_t last) {
    // The first field is held below the last less the map's width: a zoom to the right takes
    // two.
    viewer->Run([&] { viewer->ZoomTo(first, last); });
    viewer->Run([&] { viewer->ZoomTo(first, last); });
    viewer->Run([&] { viewer->OnPanelResized(); });
  }
  void SetMode(TrackMode mode) {
    viewer->Run([&] { viewer->SetTrackMode(0, mode); });
  }
  std::vector<std::string> Names(int64_t p, int y) const {
    std::vector<std::string> names;
    for (const std::string& line : viewer->FeaturesAt(static_cast<int>(p - 1001), y)) {
      if (!line.starts_with(' ')) names.push_back(line.substr(0, 1));
    }
    return names;
  }
};

TEST_F(TrackLanes, ExpandedRowsThatOverlapTakeALaneEachAndTheBandGrows) {
  ShowRows();
  EXPECT_EQ(viewer->Picture().Height(), 80);
  EXPECT_EQ(Names(1325, 30), (std::vector<std::string>{"a", "b", "c"})) << "collapsed";
  SetMode(TrackMode::Expanded);
  // Band 1 holds three lanes of 20 rows, each with a blank row below it; band 2 moves down.
  EXPECT_EQ(viewer->Picture().Height(), 20 + 60 + 20 + 20);
  const struct {
    int64_t p;
    int y;
    Pixel pixel;
  } pixels[] = {
      {1325, 30, kRed},   {1325, 50, kRed},    {1325, 70, kRed}, {1325, 39, kBeige},
      {1150, 50, kBeige}, {1250, 70, kBeige},  {1650, 30, kRed}, {1650, 50, kBeige},
      {1150, 90, kRed},   {1150, 110, kWhite},
  };
  for (const auto& c : pixels) EXPECT_EQ(At(c.p, c.y), c.pixel) << c.p << " " << c.y;
  EXPECT_EQ(Names(1325, 30), std::vector<std::string>{"a"});
  EXPECT_EQ(Names(1325, 50), std::vector<std::string>{"b"});
  EXPECT_EQ(Names(1325, 70), std::vector<std::string>{"c"});
  EXPECT_EQ(Names(1150, 90), std::vector<std::string>{"e"}) << "band 2, moved down";
  // Each label goes in its feature's lane.
  std::vector<std::pair<std::string, int>> lanes;
  for (const FeatureLabel& label : viewer->FeatureLabelsIn(0, 120)) {
    lanes.emplace_back(label.name, label.lane);
  }
  std::sort(lanes.begin(), lanes.end());
  EXPECT_EQ(lanes, (std::vector<std::pair<std::string, int>>{
                       {"a", 0}, {"b", 1}, {"c", 2}, {"d", 0}, {"e", 0}}));
}

TEST_F(TrackLanes, LanesArePackedForTheVisibleRange) {
  ShowRows();
  SetMode(TrackMode::Expanded);
  EXPECT_EQ(viewer->Picture().Height(), 120);
  ZoomTo(1501, 2501);
  EXPECT_EQ(viewer->Picture().Height(), 80) << "d alone in view: one lane";
  ZoomTo(1001, 2001);
  EXPECT_EQ(viewer->Picture().Height(), 120);
  SetMode(TrackMode::Collapsed);
  EXPECT_EQ(viewer->Picture().Height(), 80);
  EXPECT_EQ(At(1325, 30), kRed);
}

TEST_F(TrackLanes, SquishedLanesAreThinAndUnnamed) {
  ShowRows();
  SetMode(TrackMode::Squished);
  // Three lanes of 5 rows fit the band's one row of 20.
  EXPECT_EQ(viewer->Picture().Height(), 80);
  EXPECT_EQ(At(1325, 22), kRed);
  EXPECT_EQ(At(1325, 24), kBeige);
  EXPECT_EQ(At(1325, 26), kRed);
  EXPECT_EQ(At(1325, 31), kRed);
  EXPECT_EQ(At(1325, 36), kBeige);
  EXPECT_EQ(Names(1325, 27), std::vector<std::string>{"b"});
  EXPECT_TRUE(viewer->FeatureLabelsIn(0, 80).empty() ||
              viewer->FeatureLabelsIn(0, 80).front().name == "e");
}

TEST_F(TrackLanes, LanesAreCappedAndABandOfTooManyRowsStaysCollapsed) {
  std::string rows = "#clRed\r\n";
  for (int i = 0; i < kMostLanes + 5; ++i) rows += "chr1\t1101\t1400\t+\tr\r\n";
  // chr2 has more rows in view than are ever spread.
  for (size_t i = 0; i <= kMostSpreadRows; ++i) rows += "chr2\t1101\t1400\t+\ts\r\n";
  Show(rows);
  SetMode(TrackMode::Expanded);
  EXPECT_EQ(viewer->Picture().Height(), 20 + kMostLanes * 20 + 20 + 20);
  // The rows that found no lane are drawn in the last, and read there.
  const int lastLane = 20 + (kMostLanes - 1) * 20 + 10;
  EXPECT_EQ(At(1200, lastLane), kRed);
  EXPECT_EQ(viewer->FeaturesAt(199, lastLane).back(), "and more");
  EXPECT_EQ(At(1200, 20 + kMostLanes * 20 + 10), kRed) << "chr2, collapsed";
}

}  // namespace
}  // namespace strandelia
