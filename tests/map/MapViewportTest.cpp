// The viewport keeps what it rendered while the drawing stays and renders only what scrolling
// brings in: whatever the order of shows, the rows on screen are the picture's.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "map/MapViewport.h"
#include "support/NucleotideColumns.h"

namespace strandelia {
namespace {

class MapViewportRows : public testing::NucleotideColumns {
 protected:
  MapViewportRows() : NucleotideColumns("chr1=99999\r\nchr2=50000\r\n") {}

  // Whether rows [top, top + height) of the viewport equal those rendered from the picture.
  ::testing::AssertionResult ShowsPicture(const MapViewport& view, int top, int height) const {
    const MapPicture& picture = viewer->Picture();
    Bitmap expected;
    expected.SetSize(picture.Width(), height);
    picture.Render(0, top, expected);
    for (int y = top; y < std::min(top + height, picture.Height()); ++y) {
      if (y < view.Top() || y >= view.Top() + view.Pixels().Height()) {
        return ::testing::AssertionFailure() << "row " << y << " not rendered";
      }
      if (std::memcmp(view.Pixels().Row(y - view.Top()), expected.Row(y - top),
                      static_cast<size_t>(expected.BytesPerLine())) != 0) {
        return ::testing::AssertionFailure() << "row " << y << " differs";
      }
    }
    return ::testing::AssertionSuccess();
  }
};

TEST_F(MapViewportRows, ScrollingAndRedrawingShowThePicture) {
  // Both bands spread into many lanes make a map far taller than a screenful.
  std::string rows = "#clRed\r\n";
  for (int i = 0; i < 40; ++i) {
    rows += "chr1\t" + std::to_string(1101 + 7 * i) + "\t1400\t+\tr\r\n";
    rows += "chr2\t" + std::to_string(1201 + 5 * i) + "\t1600\t-\ts\r\n";
  }
  Show(rows);
  viewer->Run([&] { viewer->SetTrackMode(0, TrackMode::Expanded); });
  ASSERT_GT(viewer->Picture().Height(), 1000);
  MapViewport view;
  constexpr int kHeight = 300;
  for (const int top : {0, 40, 290, 900, 1000, 500, 0}) {
    SCOPED_TRACE(top);
    view.Show(viewer->Picture(), top, kHeight);
    EXPECT_TRUE(ShowsPicture(view, top, kHeight));
  }
  // A new drawing renders anew wherever the screen is.
  viewer->Run([&] { viewer->SetTrackMode(0, TrackMode::Squished); });
  for (const int top : {500, 120, 0}) {
    SCOPED_TRACE(top);
    view.Show(viewer->Picture(), top, kHeight);
    EXPECT_TRUE(ShowsPicture(view, top, kHeight));
  }
}

}  // namespace
}  // namespace strandelia
