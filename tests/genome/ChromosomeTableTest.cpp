#include "genome/ChromosomeTable.h"

#include <gtest/gtest.h>

namespace strandelia {
namespace {

TEST(ChromosomeTable, WholeRangeEnd) {
  EXPECT_EQ(WholeRangeEnd(4999), 5000);
  EXPECT_EQ(WholeRangeEnd(5000), 6000);
  EXPECT_EQ(WholeRangeEnd(5001), 6000);
  EXPECT_EQ(WholeRangeEnd(0), 1000);
}

}  // namespace
}  // namespace strandelia
