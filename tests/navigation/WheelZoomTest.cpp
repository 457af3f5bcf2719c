#include "navigation/WheelZoom.h"

#include <gtest/gtest.h>

namespace strandelia {
namespace {

// On a 1000-column map of a 100,000-nt genome, with the fields kept the map's width apart (as
// they were) or a sixteenth of it (down to the base).
TEST(WheelZoom, RangesAroundThePointer) {
  struct Case {
    const char* name;
    int32_t first, last;
    int64_t at;
    int steps;
    int32_t minSpan;
    std::optional<std::pair<int32_t, int32_t>> range;
  };
  const Case cases[] = {
      {"in at the middle", 1, 10001, 5001, 1, 1000, std::pair{2501, 7500}},
      {"in at the left edge", 1, 10001, 1, 1, 1000, std::pair{1, 5000}},
      {"in twice at a quarter", 1001, 9001, 3001, 2, 1000, std::pair{2501, 4500}},
      {"out keeps the pointer's column", 2501, 7501, 5001, -1, 1000, std::pair{1, 10000}},
      {"out stops at the whole range", 2, 20001, 10001, -3, 1000, std::pair{1, 100000}},
      {"out near the end shifts left", 90001, 99001, 95001, -1, 1000, std::pair{82001, 100000}},
      {"in stops at the narrowest range", 1, 1501, 700, 3, 1000, std::pair{1, 1001}},
      {"a tail left by typing is dropped", 1, 10500, 5001, 1, 1000, std::pair{2501, 7500}},
      {"nothing narrower than the map", 5001, 6001, 5500, 1, 1000, std::nullopt},
      {"nothing wider than the whole", 1, 100000, 500, -1, 1000, std::nullopt},
      // Below a nucleotide a column the range is shown exactly.
      {"in from one a column", 1, 1000, 501, 1, 62, std::pair{251, 750}},
      {"in at base level halves the nucleotides", 251, 750, 501, 1, 62, std::pair{376, 625}},
      {"in stops at sixteen columns a nucleotide", 376, 625, 501, 5, 62, std::pair{470, 532}},
      {"out to whole pixels", 251, 750, 501, -2, 62, std::pair{1, 2000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WheelZoomRange(c.first, c.last, c.at, c.steps, 100000, 1000, c.minSpan), c.range);
  }
}

}  // namespace
}  // namespace strandelia
