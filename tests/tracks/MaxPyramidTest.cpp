/*
 * Tests MaxPyramid::LastAtLeast against a plain backward scan: for random values, ends and bounds,
 * both must give the last position before the end whose value is at least the bound, or -1.
 */
#include "tracks/MaxPyramid.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace strandelia {
namespace {

int64_t LastAtLeastByScan(const std::vector<int32_t>& values, size_t before, int32_t bound) {
  // Scans from before-1 down to 0; a before of 0 gives -1 at once.
  for (size_t p = before; p > 0; --p) {
    if (values[p - 1] >= bound) return static_cast<int64_t>(p - 1);
  }
  return -1;
}

// Sizes on both sides of whole groups of sixteen and of whole levels.
TEST(MaxPyramid, AnswersAsAScanOfTheValuesDoes) {
  std::mt19937 random(5);
  for (const size_t size : {size_t{1}, size_t{15}, size_t{16}, size_t{17}, size_t{255}, size_t{256},
                            size_t{257}, size_t{4099}}) {
    SCOPED_TRACE(size);
    std::vector<int32_t> values(size);
    for (int32_t& value : values) value = static_cast<int32_t>(random() % 2000) - 1000;
    // Sixteen values or fewer are searched without a pyramid.
    MaxPyramid pyramid;
    if (size > MaxPyramid::kFanOut) {
      // One maximum per group, rounded up, so that a partial last group gets its own entry.
      std::vector<int32_t> maxima((size + MaxPyramid::kFanOut - 1) / MaxPyramid::kFanOut);
      MaxPyramid::GroupMaxima(values.data(), size, maxima.data());
      pyramid.BuildFromMaxima(std::move(maxima));
    }
    for (int query = 0; query < 2000; ++query) {
      // The end runs over 0 to size inclusive, and the bounds reach past the range of the values,
      // so queries that match nothing are tested as well.
      const size_t before = random() % (size + 1);
      const auto bound = static_cast<int32_t>(random() % 2200) - 1100;
      ASSERT_EQ(pyramid.LastAtLeast(values.data(), before, bound),
                LastAtLeastByScan(values, before, bound))
          << before << " " << bound;
    }
  }
}

}  // namespace
}  // namespace strandelia
