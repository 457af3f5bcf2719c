/*
 * Checks FitRange, which takes a wanted pair of nucleotide ends, the map's width in columns, a
 * narrowest span and the genome's last nucleotide, and gives back the range the map shows. A table
 * of cases fixes exact answers. A seeded random sweep then checks the rules every answer must
 * keep: it lies inside 1..end, its ends are in order, it spans at least the narrowest span, and it
 * is either what was asked or a whole multiple of the width that still holds the wanted range.
 */
#include "navigation/RangeFit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

namespace strandelia {
namespace {

// Worked example: 1000..5000 is 4001 nucleotides, so it is widened to 4800, six times 800. The 799
// extra nucleotides split 399 to the left and 400 to the right, giving 601..5400. By contrast
// 1001..5000 is already 4000, five times 800, and stays as it is.
TEST(FitRange, ShowsWhatIsAskedOrWholePixelsAboutTheMiddleInsideTheGenome) {
  struct Case {
    const char* name;
    int64_t first, last;
    int width;
    int64_t minSpan;
    int32_t end;
    NtRange shown;
  } cases[] = {
      {"whole pixels stay", 1001, 5000, 800, 800, 10000, {1001, 5000}},
      {"widened to whole pixels about the middle", 1000, 5000, 800, 800, 10000, {601, 5400}},
      {"reversed ends", 5000, 1000, 800, 800, 10000, {601, 5400}},
      {"one nucleotide, centred, the fields a nucleotide apart",
       5000,
       5000,
       800,
       800,
       10000,
       {4601, 5401}},
      {"one nucleotide, centred on the narrowest range", 5000, 5000, 800, 50, 10000, {4975, 5025}},
      {"odd widening, extra to the right", 5000, 5003, 800, 50, 10000, {4977, 5027}},
      {"narrower than the map, as asked", 5000, 5300, 800, 50, 10000, {5000, 5300}},
      {"the map's width, one a column", 5001, 5800, 800, 50, 10000, {5001, 5800}},
      {"near the start, moved right", 5, 5, 800, 800, 10000, {1, 801}},
      {"below 1, moved right", -900, -100, 800, 800, 10000, {1, 1600}},
      {"near the end, moved left", 9990, 10000, 800, 800, 10000, {9200, 10000}},
      {"past the end, moved left", 20000, 30000, 800, 800, 10000, {1, 10000}},
      {"wider than the genome", -5, 50000, 800, 800, 10000, {1, 10000}},
      {"whole pixels wider than the genome", 10, 9990, 800, 800, 10000, {1, 10000}},
      {"a genome narrower than the map", 10, 20, 800, 800, 500, {1, 500}},
      {"no genome at all", 1, 1, 800, 800, 0, {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FitRange(c.first, c.last, c.width, c.minSpan, c.end), c.shown);
  }
}

TEST(FitRange, AnyWantedRangeIsShownWholeAsAskedOrOnWholePixelsWhereTheGenomeHoldsIt) {
  // A fixed seed makes every run draw the same 100,000 cases, so a failure repeats.
  std::mt19937 random(7);
  for (int i = 0; i < 100000; ++i) {
    const int32_t end = std::uniform_int_distribution<int32_t>(1, 20000)(random);
    const int width = std::uniform_int_distribution<int>(1, 3000)(random);
    // The narrowest span stays below the width, so minSpan+1 nucleotides are never wider than the
    // map.
    const int64_t minSpan = std::uniform_int_distribution<int64_t>(0, width - 1)(random);
    std::uniform_int_distribution<int64_t> position(-30000, 30000);
    const int64_t a = position(random);
    const int64_t b = position(random);
    const NtRange shown = FitRange(a, b, width, minSpan, end);
    SCOPED_TRACE(testing::Message()
                 << a << ".." << b << " width " << width << " span " << minSpan << " end " << end);
    ASSERT_GE(shown.first, 1);
    ASSERT_LE(shown.last, end);
    ASSERT_LE(shown.first, shown.last);
    ASSERT_GE(int64_t{shown.last} - shown.first, std::min<int64_t>(minSpan, end - 1));
    const int64_t count = int64_t{shown.last} - shown.first + 1;
    // A range clamped to the whole genome is exempt from the size rules that follow.
    if (shown.first == 1 && shown.last == std::max(end, 1)) continue;
    // Below the width, the count is what was asked, widened only up to minSpan+1; for example,
    // 5000..5000 with minSpan 50 gives 51 nucleotides.
    if (count < width) {
      ASSERT_EQ(count, std::max(std::abs(a - b) + 1, minSpan + 1)) << "as asked";
    } else {
      ASSERT_EQ(count % width, 0) << "whole pixels";
    }
    // What was asked lies in what is shown.
    ASSERT_LE(shown.first, std::max<int64_t>(std::min(a, b), 1));
    ASSERT_GE(shown.last, std::min<int64_t>(std::max(a, b), end));
  }
}

}  // namespace
}  // namespace strandelia
