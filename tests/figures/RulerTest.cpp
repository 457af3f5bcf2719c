// The ruler picks round steps that leave room for their labels, and labels them in the unit
// that suits the step.
#include "figures/Ruler.h"

#include <gtest/gtest.h>

namespace strandelia::testing {
namespace {

TEST(Ruler, StepsAreOneTwoOrFiveTimesAPowerOfTenWithRoomForTheLabels) {
  struct Case {
    int64_t span;
    double width;
    int64_t step;
  } cases[] = {
      {230218, 1000, 20000},      // 70 units need 16,115 nt
      {10000, 1000, 1000},        // 700 nt
      {12000000, 1000, 1000000},  // 840,000 nt
      {100, 1000, 10},            // 7 nt
      {1, 1000, 1},
      {2147483647, 10, 20000000000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RulerStep(c.span, c.width, 70), c.step) << c.span << " over " << c.width;
  }
}

TEST(Ruler, LabelsUseTheUnitAndDecimalsTheStepNeeds) {
  struct Case {
    int64_t position;
    int64_t step;
    const char* label;
  } cases[] = {
      {40, 10, "40 bp"},         {1200, 50, "1,200 bp"},      {152400, 100, "152.4 kb"},
      {150000, 50000, "150 kb"}, {1500000, 500000, "1.5 Mb"}, {3000000, 1000000, "3 Mb"},
      {12340, 10, "12,340 bp"},  {2000000, 200000, "2.0 Mb"},
  };
  for (const Case& c : cases) EXPECT_EQ(RulerLabel(c.position, c.step), c.label) << c.position;
}

TEST(Ruler, TicksLieOnTheStepsMultiplesWithinTheRange) {
  const std::vector<RulerTick> ticks = RulerTicks(1001, 4999, 700, 70);
  ASSERT_EQ(ticks.size(), 7u);  // every 500 nt
  EXPECT_EQ(ticks.front().position, 1500);
  EXPECT_EQ(ticks.front().label, "1.5 kb");
  EXPECT_EQ(ticks.back().position, 4500);
  EXPECT_TRUE(RulerTicks(10, 9, 700, 70).empty());
}

}  // namespace
}  // namespace strandelia::testing
