#include "navigation/RangeFit.h"

#include <gtest/gtest.h>

#include <random>

namespace strandelia {
namespace {

TEST(FitRange, WidensAboutTheMiddleAndStaysInsideTheGenome) {
  struct Case {
    const char* name;
    int64_t first, last, minSpan;
    int32_t end;
    NtRange shown;
  } cases[] = {
      {"wide enough stays", 1000, 5000, 800, 10000, {1000, 5000}},
      {"reversed ends", 5000, 1000, 800, 10000, {1000, 5000}},
      {"one nucleotide, centred", 5000, 5000, 800, 10000, {4600, 5400}},
      {"odd widening, extra to the right", 5000, 5001, 800, 10000, {4601, 5401}},
      {"near the start, moved right", 5, 5, 800, 10000, {1, 801}},
      {"below 1, moved right", -900, -100, 800, 10000, {1, 801}},
      {"near the end, moved left", 9990, 10000, 800, 10000, {9200, 10000}},
      {"past the end, moved left", 20000, 30000, 800, 10000, {1, 10000}},
      {"wider than the genome", -5, 50000, 800, 10000, {1, 10000}},
      {"a genome narrower than the map", 10, 20, 800, 500, {1, 500}},
      {"no genome at all", 1, 1, 800, 0, {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FitRange(c.first, c.last, c.minSpan, c.end), c.shown);
  }
}

TEST(FitRange, AnyWantedRangeGivesOneInsideTheGenomeThatHoldsAsMuchOfItAsFits) {
  std::mt19937 random(7);
  for (int i = 0; i < 100000; ++i) {
    const int32_t end = std::uniform_int_distribution<int32_t>(1, 20000)(random);
    const int64_t minSpan = std::uniform_int_distribution<int64_t>(0, 3000)(random);
    std::uniform_int_distribution<int64_t> position(-30000, 30000);
    const int64_t a = position(random);
    const int64_t b = position(random);
    const NtRange shown = FitRange(a, b, minSpan, end);
    SCOPED_TRACE(testing::Message() << a << ".." << b << " span " << minSpan << " end " << end);
    ASSERT_GE(shown.first, 1);
    ASSERT_LE(shown.last, end);
    ASSERT_LE(shown.first, shown.last);
    ASSERT_GE(int64_t{shown.last} - shown.first, std::min<int64_t>(minSpan, end - 1));
    // What was asked and lies in the genome is shown, when the shown range could hold it.
    const int64_t low = std::max<int64_t>(std::min(a, b), 1);
    const int64_t high = std::min<int64_t>(std::max(a, b), end);
    if (low <= high && std::max(a, b) - std::min(a, b) < end) {
      ASSERT_LE(shown.first, low);
      ASSERT_GE(shown.last, high);
    }
  }
}

}  // namespace
}  // namespace strandelia
