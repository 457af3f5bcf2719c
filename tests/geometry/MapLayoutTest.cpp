// A layout with no row spread answers as the formulas of every row rowHeight tall; a spread row
// makes its band taller, moves the bands below it down, and tells its lanes apart.
#include <gtest/gtest.h>

#include "geometry/MapLayout.h"

namespace strandelia {
namespace {

TEST(RowLayout, WithNoRowSpreadEveryAnswerIsTheFormulas) {
  const MapLayout layout(10, 3);
  EXPECT_TRUE(layout.Uniform());
  EXPECT_EQ(layout.MapHeight(), MapHeight(10, 3));
  for (int n = 1; n <= 10; ++n) {
    EXPECT_EQ(layout.BandTop(n), BandTop(n, 3));
    EXPECT_EQ(layout.BandHeight(n), BandHeight(3));
    for (int k = 0; k < 3; ++k) EXPECT_EQ(layout.RowTop(n, k), RowTop(n, k, 3));
  }
  for (int y = -30; y < 700; y += 7) {
    const MapRowPlace place = layout.PlaceOf(y);
    EXPECT_EQ(place.chromosome, (int64_t{y} - 20) / 60 + 1) << y;
    EXPECT_EQ(place.row, (int64_t{y} - 20) / 20 - (place.chromosome - 1) * 3) << y;
  }
}

TEST(RowLayout, ASpreadRowGrowsItsBandAndMovesTheBandsBelow) {
  MapLayout layout(3, 2);
  // Row 1 in lanes of 20: three in band 2; squished lanes of 5 are never less than a row.
  layout.SpreadRow(1, 20, {0, 1, 3, 1});
  EXPECT_FALSE(layout.Uniform());
  EXPECT_EQ(layout.BandTop(1), 20);
  EXPECT_EQ(layout.BandHeight(1), 40);
  EXPECT_EQ(layout.BandTop(2), 60);
  EXPECT_EQ(layout.BandHeight(2), 80);
  EXPECT_EQ(layout.RowTop(2, 1), 80);
  EXPECT_EQ(layout.RowHeightOf(2, 1), 60);
  EXPECT_EQ(layout.BandTop(3), 140);
  EXPECT_EQ(layout.MapHeight(), 140 + 40 + 20);
  const struct {
    int y;
    MapRowPlace place;
  } cases[] = {
      {60, {2, 0, 0}},  {79, {2, 0, 0}},  {80, {2, 1, 0}},  {119, {2, 1, 1}},
      {139, {2, 1, 2}}, {140, {3, 0, 0}}, {179, {3, 1, 0}}, {180, {4, 0, 0}},
  };
  for (const auto& c : cases) {
    const MapRowPlace place = layout.PlaceOf(c.y);
    EXPECT_EQ(place.chromosome, c.place.chromosome) << c.y;
    EXPECT_EQ(place.row, c.place.row) << c.y;
    EXPECT_EQ(place.lane, c.place.lane) << c.y;
  }
  int first;
  int last;
  layout.BandsTouching(100, 150, first, last);
  EXPECT_EQ(first, 2);
  EXPECT_EQ(last, 3);
  layout.SpreadRow(0, 5, {0, 2, 2, 2});
  EXPECT_EQ(layout.BandHeight(1), 40) << "two squished lanes fit a row";
}

}  // namespace
}  // namespace strandelia
