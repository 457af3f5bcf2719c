/*
 * Tests the raster Bitmap: a fresh bitmap is all white, FillRect fills up to but not including its
 * right and bottom edges, Line inks its start but not its end, and both clip silently at the
 * edges. Most cases draw on a 10 x 10 bitmap and compare it, as rows of '.' and '#', with the
 * picture expected. Reads and writes outside the bitmap are ignored, reads there give 0, and
 * SetSize refuses a size too large to hold without changing the bitmap.
 */
#include "raster/Bitmap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "base/UserError.h"

namespace strandelia {
namespace {

// The colour that SetSize fills a new bitmap with, so untouched pixels print as '.'.
constexpr Pixel kWhite = PixelFromRgb(255, 255, 255);
// Any colour other than white will do, as long as Picture can tell it apart.
constexpr Pixel kInk = PixelFromRgb(200, 10, 20);

// The bitmap as rows of '.' (white) and '#' (ink), so expected pictures read as pictures.
std::vector<std::string> Picture(const Bitmap& bitmap) {
  std::vector<std::string> rows;
  for (int y = 0; y < bitmap.Height(); ++y) {
    std::string row;
    for (int x = 0; x < bitmap.Width(); ++x) {
      const Pixel p = bitmap.PixelAt(x, y);
      // Any third colour prints as '?', so a stray colour shows up in the failure message and
      // never matches a '.' or '#'.
      row += p == kWhite ? '.' : p == kInk ? '#' : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

// One drawing case: a label for the trace, the drawing done on a fresh bitmap, and the 10 rows it
// must leave.
struct DrawCase {
  const char* name;
  std::function<void(Bitmap&)> draw;
  std::vector<std::string> picture;
};

void ExpectPictures(const std::vector<DrawCase>& cases) {
  for (const DrawCase& c : cases) {
    SCOPED_TRACE(c.name);
    Bitmap bitmap;
    // Each case gets its own white 10 x 10 bitmap, so no case sees another's ink.
    bitmap.SetSize(10, 10);
    c.draw(bitmap);
    EXPECT_EQ(Picture(bitmap), c.picture);
  }
}

// The picture for cases that must draw nothing at all.
const std::vector<std::string> kBlank(10, "..........");

TEST(Bitmap, FillRectExcludesRightAndBottomAndClips) {
  // FillRect takes (left, top, right, bottom) and fills columns left to right - 1 and rows top to
  // bottom - 1: (2, 3, 5, 6) fills columns 2 to 4 of rows 3 to 5. A reversed or empty span fills
  // nothing, and nothing is mirrored.
  ExpectPictures({
      {"inside",
       [](Bitmap& b) { b.FillRect(2, 3, 5, 6, kInk); },
       {"..........", "..........", "..........", "..###.....", "..###.....", "..###.....",
        "..........", "..........", "..........", ".........."}},
      {"one pixel",
       [](Bitmap& b) { b.FillRect(9, 9, 10, 10, kInk); },
       {"..........", "..........", "..........", "..........", "..........", "..........",
        "..........", "..........", "..........", ".........#"}},
      {"past the top left",
       [](Bitmap& b) { b.FillRect(-3, -3, 2, 1, kInk); },
       {"##........", "..........", "..........", "..........", "..........", "..........",
        "..........", "..........", "..........", ".........."}},
      {"past the bottom right",
       [](Bitmap& b) { b.FillRect(8, 7, 20, 20, kInk); },
       {"..........", "..........", "..........", "..........", "..........", "..........",
        "..........", "........##", "........##", "........##"}},
      {"covering everything", [](Bitmap& b) { b.FillRect(-100, -100, 100, 100, kInk); },
       std::vector<std::string>(10, "##########")},
      {"zero width", [](Bitmap& b) { b.FillRect(4, 2, 4, 8, kInk); }, kBlank},
      {"zero height", [](Bitmap& b) { b.FillRect(2, 5, 8, 5, kInk); }, kBlank},
      {"reversed", [](Bitmap& b) { b.FillRect(6, 6, 2, 2, kInk); }, kBlank},
      {"right of the bitmap", [](Bitmap& b) { b.FillRect(10, 0, 12, 10, kInk); }, kBlank},
      {"above the bitmap", [](Bitmap& b) { b.FillRect(0, -5, 10, 0, kInk); }, kBlank},
  });
}

TEST(Bitmap, LineCoversStartButNotEnd) {
  // A line inks its start point and steps toward its end without inking it: (3, 5) to (3, 1) inks
  // rows 5, 4, 3 and 2. So a line from a point to itself inks nothing.
  ExpectPictures({
      {"down",
       [](Bitmap& b) { b.Line(3, 1, 3, 5, kInk); },
       {"..........", "...#......", "...#......", "...#......", "...#......", "..........",
        "..........", "..........", "..........", ".........."}},
      {"up",
       [](Bitmap& b) { b.Line(3, 5, 3, 1, kInk); },
       {"..........", "..........", "...#......", "...#......", "...#......", "...#......",
        "..........", "..........", "..........", ".........."}},
      {"right",
       [](Bitmap& b) { b.Line(1, 2, 6, 2, kInk); },
       {"..........", "..........", ".#####....", "..........", "..........", "..........",
        "..........", "..........", "..........", ".........."}},
      {"left",
       [](Bitmap& b) { b.Line(6, 2, 1, 2, kInk); },
       {"..........", "..........", "..#####...", "..........", "..........", "..........",
        "..........", "..........", "..........", ".........."}},
      {"diagonal down right",
       [](Bitmap& b) { b.Line(0, 0, 4, 4, kInk); },
       {"#.........", ".#........", "..#.......", "...#......", "..........", "..........",
        "..........", "..........", "..........", ".........."}},
      {"diagonal up left",
       [](Bitmap& b) { b.Line(5, 5, 1, 1, kInk); },
       {"..........", "..........", "..#.......", "...#......", "....#.....", ".....#....",
        "..........", "..........", "..........", ".........."}},
      {"diagonal up right",
       [](Bitmap& b) { b.Line(0, 4, 4, 0, kInk); },
       {"..........", "...#......", "..#.......", ".#........", "#.........", "..........",
        "..........", "..........", "..........", ".........."}},
      {"single point", [](Bitmap& b) { b.Line(3, 3, 3, 3, kInk); }, kBlank},
  });
}

TEST(Bitmap, LineClipsSilently) {
  // Clipping must keep the pixels that fall inside: (15, 1) to (7, 1) inks x from 15 down to 8,
  // and only 8 and 9 lie in the bitmap. The cases starting at the largest int check that the
  // clipping arithmetic does not overflow there.
  ExpectPictures({
      {"vertical left of the bitmap", [](Bitmap& b) { b.Line(-1, 0, -1, 10, kInk); }, kBlank},
      {"vertical right of the bitmap", [](Bitmap& b) { b.Line(10, 0, 10, 10, kInk); }, kBlank},
      {"vertical from above",
       [](Bitmap& b) { b.Line(2, -5, 2, 3, kInk); },
       {"..#.......", "..#.......", "..#.......", "..........", "..........", "..........",
        "..........", "..........", "..........", ".........."}},
      {"vertical past the bottom",
       [](Bitmap& b) { b.Line(9, 8, 9, 40, kInk); },
       {"..........", "..........", "..........", "..........", "..........", "..........",
        "..........", "..........", ".........#", ".........#"}},
      {"horizontal from the left",
       [](Bitmap& b) { b.Line(-5, 4, 3, 4, kInk); },
       {"..........", "..........", "..........", "..........", "###.......", "..........",
        "..........", "..........", "..........", ".........."}},
      {"horizontal leftwards from beyond",
       [](Bitmap& b) { b.Line(15, 1, 7, 1, kInk); },
       {"..........", "........##", "..........", "..........", "..........", "..........",
        "..........", "..........", "..........", ".........."}},
      {"horizontal below the bitmap", [](Bitmap& b) { b.Line(0, 12, 9, 12, kInk); }, kBlank},
      {"horizontal above the bitmap", [](Bitmap& b) { b.Line(0, -1, 9, -1, kInk); }, kBlank},
      {"horizontal leftwards from the largest x",
       [](Bitmap& b) { b.Line(std::numeric_limits<int>::max(), 3, 5, 3, kInk); },
       {"..........", "..........", "..........", "......####", "..........", "..........",
        "..........", "..........", "..........", ".........."}},
      {"horizontal at the largest y",
       [](Bitmap& b) {
         // A row this far down must leave the bitmap white, with no wrap-around into a row inside
         // it.
         b.Line(0, std::numeric_limits<int>::max(), 9, std::numeric_limits<int>::max(), kInk);
       },
       kBlank},
      {"diagonal from outside",
       [](Bitmap& b) { b.Line(-2, -2, 3, 3, kInk); },
       {"#.........", ".#........", "..#.......", "..........", "..........", "..........",
        "..........", "..........", "..........", ".........."}},
  });
}

TEST(Bitmap, VerticalLineOfARowHeightCoversThatRowExactly) {
  Bitmap bitmap;
  bitmap.SetSize(40, 30);
  bitmap.Line(7, 5, 7, 5 + 20, kInk);
  for (int y = 0; y < 30; ++y) {
    SCOPED_TRACE(y);
    EXPECT_EQ(bitmap.PixelAt(7, y), y >= 5 && y < 25 ? kInk : kWhite);
    EXPECT_EQ(bitmap.PixelAt(6, y), kWhite);
    EXPECT_EQ(bitmap.PixelAt(8, y), kWhite);
  }
}

// A sloped line has one pixel per step along its longer axis, from the start up to the step
// before the end, each within half a pixel of the exact line.
TEST(Bitmap, SlopedLinesFollowTheExactLine) {
  // Ends of a line, (x1, y1) to (x2, y2), on a 40 x 30 bitmap.
  struct Case {
    int x1, y1, x2, y2;
  };
  // Each direction is tried with a steep and a shallow slope; (1, 2) to (37, 13) runs 36 along x
  // and 11 along y, so it is x-major and must ink exactly 36 pixels.
  const Case cases[] = {{1, 2, 37, 13}, {37, 13, 1, 2}, {2, 1, 9, 28},
                        {30, 28, 5, 3}, {0, 29, 39, 0}, {5, 5, 8, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "(" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ")");
    Bitmap bitmap;
    bitmap.SetSize(40, 30);
    bitmap.Line(c.x1, c.y1, c.x2, c.y2, kInk);
    // On a tie, as at (0, 29) to (39, 0), x is the major axis.
    const bool xMajor = std::abs(c.x2 - c.x1) >= std::abs(c.y2 - c.y1);
    const int from = xMajor ? c.x1 : c.y1;
    const int to = xMajor ? c.x2 : c.y2;
    const int step = to > from ? 1 : -1;
    int total = 0;
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < 40; ++x) {
        if (bitmap.PixelAt(x, y) == kInk) ++total;
      }
    }
    // One pixel per major step, the end left out, so the total is the major distance.
    EXPECT_EQ(total, std::abs(to - from));
    // The loop also visits the end point itself (to), where no pixel may be inked.
    for (int major = from; major != to + step; major += step) {
      // Fraction of the way along, from 0 at the start to 1 at the end, for the exact line's minor
      // coordinate.
      const double t = static_cast<double>(major - from) / (to - from);
      const double exact = xMajor ? c.y1 + t * (c.y2 - c.y1) : c.x1 + t * (c.x2 - c.x1);
      int inked = 0;
      for (int minor = 0; minor < (xMajor ? 30 : 40); ++minor) {
        const Pixel p = xMajor ? bitmap.PixelAt(major, minor) : bitmap.PixelAt(minor, major);
        if (p != kInk) continue;
        ++inked;
        // Rounding to the nearest pixel keeps each inked pixel within half a pixel of the exact
        // line.
        EXPECT_LE(std::abs(minor - exact), 0.5) << "at " << major;
      }
      EXPECT_EQ(inked, major == to ? 0 : 1) << "at " << major;
    }
  }
}

// Every point here lies just outside one edge or well beyond two.
TEST(Bitmap, PixelAccessOutsideIsHarmless) {
  Bitmap bitmap;
  bitmap.SetSize(10, 10);
  const std::pair<int, int> outside[] = {{-1, 0}, {0, -1}, {10, 0}, {0, 10}, {-5, 20}};
  for (const auto& [x, y] : outside) {
    SCOPED_TRACE(::testing::Message() << x << "," << y);
    bitmap.SetPixel(x, y, kInk);
    // A read outside gives 0, not white, so a test can tell it from a pixel of the bitmap.
    EXPECT_EQ(bitmap.PixelAt(x, y), 0u);
  }
  EXPECT_EQ(Picture(bitmap), kBlank);
  bitmap.SetPixel(9, 0, kInk);
  EXPECT_EQ(bitmap.PixelAt(9, 0), kInk);
  // Row(y) gives the pixels of row y in order, the same ones PixelAt reads.
  EXPECT_EQ(bitmap.Row(0)[9], kInk);
}

TEST(Bitmap, EmptyBitmapIgnoresDrawing) {
  // Without SetSize the bitmap is 0 x 0, and every draw call falls entirely outside it.
  Bitmap bitmap;
  bitmap.FillRect(0, 0, 10, 10, kInk);
  bitmap.Line(0, 0, 5, 5, kInk);
  bitmap.Line(0, 0, 0, 5, kInk);
  bitmap.Line(0, 0, 5, 0, kInk);
  EXPECT_EQ(bitmap.PixelAt(0, 0), 0u);
  EXPECT_EQ(bitmap.Width(), 0);
  EXPECT_EQ(bitmap.Height(), 0);
}

TEST(Bitmap, SetSizeStartsWhite) {
  Bitmap bitmap;
  bitmap.SetSize(10, 10);
  bitmap.FillRect(0, 0, 10, 10, kInk);
  // Growing after drawing does not keep the old ink: the whole new area is white.
  bitmap.SetSize(40, 30);
  EXPECT_EQ(bitmap.Width(), 40);
  EXPECT_EQ(bitmap.Height(), 30);
  // 40 pixels of 4 bytes each, with no padding at the end of a row.
  EXPECT_EQ(bitmap.BytesPerLine(), 160);
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) ASSERT_EQ(bitmap.PixelAt(x, y), kWhite) << x << "," << y;
  }
}

TEST(Bitmap, SetSizeRefusesAMapTooLargeToHold) {
  Bitmap bitmap;
  bitmap.SetSize(10, 10);
  bitmap.SetPixel(1, 1, kInk);
  std::string message = "<no UserError>";
  try {
    // 100000 x 100000 pixels is refused with a UserError rather than allocated.
    bitmap.SetSize(100000, 100000);
  } catch (const UserError& error) {
    message = error.what();
  }
  EXPECT_EQ(message,
            "The map is too large to draw: 100000 x 100000 pixels. Display fewer tracks or make "
            "the window narrower.");
  // The refused call leaves the earlier 10 x 10 bitmap and its ink as they were.
  EXPECT_EQ(bitmap.Width(), 10);
  EXPECT_EQ(bitmap.Height(), 10);
  EXPECT_EQ(bitmap.PixelAt(1, 1), kInk);
}

}  // namespace
}  // namespace strandelia
