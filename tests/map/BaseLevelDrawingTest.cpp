// Below one nucleotide a column the range fills the map: a row covers every column of each of
// its nucleotides, however many rows its track holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "support/NucleotideColumns.h"

namespace strandelia {
namespace {

using testing::CrLf;

constexpr Pixel kBeige = PixelFromRgb(245, 245, 220);
constexpr Pixel kRed = PixelFromRgb(255, 0, 0);

class BaseLevelDrawing : public testing::NucleotideColumns {
 protected:
  BaseLevelDrawing() : NucleotideColumns("chr1=99999\r\n") {}
  // Shows 1001 to 1100, ten columns a nucleotide.
  void ZoomToTenColumnsANucleotide() {
    viewer->Run([&] { viewer->ZoomTo(1001, 1100); });
    ASSERT_EQ(viewer->Map().ScaleText(), "Scale: 10 pixels/nt");
  }
};

TEST_F(BaseLevelDrawing, ARowCoversEveryColumnOfItsNucleotides) {
  Show(CrLf({"#clRed", "chr1\t1011\t1012\t+\ttwo", "chr1\t1050\t1050\t+\tsnp",
             "chr1\t1095\t1200\t+\tpast"}));
  ZoomToTenColumnsANucleotide();
  const struct {
    int x;
    Pixel pixel;
  } columns[] = {{99, kBeige}, {100, kRed}, {119, kRed},   {120, kBeige}, {489, kBeige},
                 {490, kRed},  {499, kRed}, {500, kBeige}, {940, kRed},   {999, kRed}};
  for (const auto& c : columns) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(viewer->Map().Picture().PixelAt(c.x, 30), c.pixel);
  }
  EXPECT_EQ(viewer->Map().ScaleText(), "Scale: 10 pixels/nt");
}

TEST_F(BaseLevelDrawing, TheFirstAndLastColumnsReadTheFirstAndLastNucleotides) {
  Show(CrLf({"#clRed", "chr1\t1011\t1012\t+\ttwo"}));
  ZoomToTenColumnsANucleotide();
  for (const auto& [x, nt] : {std::pair{0, "nt=1001-"}, std::pair{9, "nt=1001-"},
                              std::pair{10, "nt=1002-"}, std::pair{999, "nt=1100-"}}) {
    SCOPED_TRACE(x);
    viewer->Run([&] { viewer->OnPointerMove(ShiftState{}, x, 30); });
    EXPECT_NE(viewer->Controls().StatusLine().text.find(nt), std::string::npos)
        << viewer->Controls().StatusLine().text;
  }
}

TEST_F(BaseLevelDrawing, ATrackOfThousandsOfRowsCoversWhatItsRowsCover) {
  // Enough rows in one lane that columns are found through the index of their ends.
  std::mt19937 random(3);
  std::vector<std::pair<int, int>> rows;
  std::string text = "#clRed\r\n";
  for (int i = 0; i < 3000; ++i) {
    const int start = std::uniform_int_distribution<int>(1, 4000)(random) * 20;
    const int length = std::uniform_int_distribution<int>(0, 30)(random);
    rows.emplace_back(start, start + length);
  }
  std::sort(rows.begin(), rows.end());
  for (const auto& [start, end] : rows) {
    text += "chr1\t" + std::to_string(start) + "\t" + std::to_string(end) + "\r\n";
  }
  Show(text);
  for (const int32_t first : {1001, 40013, 79977}) {
    viewer->Run([&] { viewer->ZoomTo(first, first + 299); });
    viewer->Run([&] { viewer->ZoomTo(first, first + 299); });
    ASSERT_EQ(viewer->Map().FirstNt(), first);
    // Nucleotide p takes columns (p - first) * W / n to (p - first + 1) * W / n - 1.
    for (int64_t p = first; p < first + 300; ++p) {
      bool covered = false;
      for (const auto& [start, end] : rows) covered = covered || (start <= p && p <= end);
      for (int64_t x = (p - first) * 1000 / 300; x < (p - first + 1) * 1000 / 300; ++x) {
        ASSERT_EQ(viewer->Map().Picture().PixelAt(static_cast<int>(x), 30), covered ? kRed : kBeige)
            << "column " << x << ", nucleotide " << p;
      }
    }
  }
}

}  // namespace
}  // namespace strandelia
