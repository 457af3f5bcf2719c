// The shapes of a vector figure give back the map's pixels exactly, and names too long for the
// margin are cut between characters.
#include "figures/MapWords.h"

#include <gtest/gtest.h>

#include <cmath>

#include "figures/MapShapes.h"
#include "map/MapPicture.h"

namespace strandelia::testing {
namespace {

// Every character is one unit wide; rectangles are painted into a bitmap of the picture's size.
class GridCanvas : public FigureCanvas {
 public:
  GridCanvas(int width, int height) { pixels.SetSize(width, height); }
  void FillRect(double left, double top, double width, double height, Pixel colour) override {
    pixels.FillRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(left + width),
                    static_cast<int>(top + height), colour);
    ++shapes;
  }
  void Line(double, double, double, double, double, Pixel) override {}
  void Text(double, double, std::string_view, double, TextAnchor, Pixel) override {}
  double TextWidth(std::string_view text, double) override {
    double width = 0;
    for (const char c : text) width += (static_cast<unsigned char>(c) & 0xC0) == 0x80 ? 0 : 1;
    return width;
  }

  Bitmap pixels;
  int shapes = 0;
};

TEST(MapShapes, GiveBackThePicturePixelByPixelInFewShapes) {
  MapPicture picture;
  picture.SetSize(50, 100);
  picture.Clear(DrawGeometry{1, 5000, 100, 20, 1}, 3);
  picture.DrawBackground(1, 30);
  picture.DrawBackground(2, 45);
  picture.DrawBackground(3, 12);
  picture.DrawSeparators();
  GridCanvas canvas(50, 100);
  canvas.pixels.FillRect(0, 0, 50, 100, kMapWhite);
  DrawMapShapes(picture, canvas, WordsPlacement{});
  Bitmap expected;
  expected.SetSize(50, 100);
  picture.Render(0, 0, expected);
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 50; ++x) {
      ASSERT_EQ(canvas.pixels.PixelAt(x, y), expected.PixelAt(x, y)) << x << ", " << y;
    }
  }
  EXPECT_LE(canvas.shapes, 9);  // a background and a separator a band at most
}

TEST(MapWords, NamesTooLongAreCutBetweenCharactersWithAnEllipsis) {
  GridCanvas canvas(1, 1);
  struct Case {
    const char* text;
    double width;
    const char* elided;
  } cases[] = {
      {"chrI", 4, "chrI"},         {"chromosome_1", 6, "chrom\u2026"},
      {"chrÄÖÜ", 5, "chrÄ\u2026"}, {"chr1", 1, "\u2026"},
      {"chr1", 0, "\u2026"},
  };
  for (const Case& c : cases) EXPECT_EQ(Elided(canvas, c.text, 10, c.width), c.elided) << c.text;
}

}  // namespace
}  // namespace strandelia::testing
