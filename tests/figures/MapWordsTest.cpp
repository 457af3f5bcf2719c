// The shapes of a vector figure give back the map's pixels exactly, and names too long for the
// margin are cut between characters.
#include "figures/MapWords.h"

#include <gtest/gtest.h>

#include <cmath>

#include "figures/FeatureLabels.h"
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
  picture.Clear(DrawGeometry{1, 5000, 100, 20, 1, {}}, 3);
  picture.DrawBackground(1, 30);
  picture.DrawBackground(2, 45);
  picture.DrawBackground(3, 12);
  picture.DrawSeparators();
  GridCanvas canvas(50, 100);
  canvas.pixels.FillRect(0, 0, 50, 100, kMapWhite);
  DrawMapShapes(picture, canvas, WordsPlacement{}, 50);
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

// Texts and lines as drawn, every character one unit wide.
class RecordingCanvas : public FigureCanvas {
 public:
  struct Word {
    double left;
    double right;
    double baseline;
    std::string text;
  };
  void FillRect(double, double, double, double, Pixel) override {}
  void Line(double x1, double, double x2, double, double, Pixel) override {
    lineXs.push_back((x1 + x2) / 2);
  }
  void Text(double x, double baseline, std::string_view text, double, TextAnchor, Pixel) override {
    words.push_back({x, x + TextWidth(text, 0), baseline, std::string(text)});
  }
  double TextWidth(std::string_view text, double) override {
    return static_cast<double>(text.size());
  }

  std::vector<Word> words;
  std::vector<double> lineXs;
};

TEST(FeatureLabels, NamesGoBesideTheirFeaturesNeverOverAnotherAndStrandsAreMarked) {
  // 100 columns of 1 nt, one displayed track: band n's row lies at map rows 20n to 20n + 19.
  MapSubject subject;
  subject.ids = {"", "chr1", "chr2"};
  subject.captions = {"genes"};
  subject.first = 1;
  subject.last = 100;
  subject.scale = 1;
  subject.rowHeight = 20;
  subject.labels = {
      {1, 0, 1, 10, "aaaa", '+', {}, 0},               // room on its right, before the next feature
      {1, 0, 30, 32, std::string(12, 'b'), 0, {}, 0},  // no room right of it, room left
      {1, 0, 34, 40, std::string(60, 'c'), 0, {}, 0},  // no room on either side
      {1, 0, 95, 100, "dddd", '-', {}, 0},             // at the map's right edge: left of it
      {2, 0, 50, 99, "wide", '-', {}, 0},              // wide enough for its strand
      {2, 0, 110, 114, "past", '+', {}, 0},            // in the visible range, past the last column
  };
  RecordingCanvas canvas;
  WordsPlacement at;
  at.fontSize = 1;
  DrawFeatureLabels(canvas, subject, 100, at, 0, 1000);
  std::vector<std::string> named;
  for (const auto& word : canvas.words) named.push_back(word.text);
  EXPECT_EQ(named, (std::vector<std::string>{"aaaa", std::string(12, 'b'), "dddd", "wide"}));
  for (size_t i = 0; i < canvas.words.size(); ++i) {
    const auto& word = canvas.words[i];
    SCOPED_TRACE(word.text);
    EXPECT_GE(word.left, 0);
    EXPECT_LE(word.right, 100);
    for (const FeatureLabel& label : subject.labels) {
      const bool sameRow = (word.baseline < 40) == (label.chromosome == 1);
      const bool overlaps = word.left < static_cast<double>(label.end) &&
                            word.right > static_cast<double>(label.start - 1);
      EXPECT_FALSE(sameRow && overlaps && label.name != word.text) << "over " << label.name;
    }
    for (size_t j = 0; j < i; ++j) {
      const auto& other = canvas.words[j];
      EXPECT_FALSE(word.baseline == other.baseline && word.left < other.right &&
                   word.right > other.left)
          << "over " << other.text;
    }
  }
  // Chevrons only inside the wide feature: two lines each.
  ASSERT_FALSE(canvas.lineXs.empty());
  for (double x : canvas.lineXs) {
    EXPECT_GT(x, 49);
    EXPECT_LT(x, 99);
  }
}

}  // namespace
}  // namespace strandelia::testing
