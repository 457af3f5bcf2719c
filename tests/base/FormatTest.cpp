/*
 * Checks that Format pads each number or string to its printf width on the left, prints a value
 * wider than its width whole ("1234" under %3d), and returns long and empty results complete.
 */
#include "base/Format.h"

#include <gtest/gtest.h>

#include <string>

namespace strandelia {
namespace {

TEST(Format, PadsTableColumns) {
  EXPECT_EQ(Format("%3d %4s %7d %4d %5d", 1, "chr1", 5000, 2, 2500), "  1 chr1    5000    2  2500");
  EXPECT_EQ(Format("%3d %4s %7d %4d %5d", 1234, "chr12", -1, 0, 123456),
            "1234 chr12      -1    0 123456");
}

TEST(Format, HoldsLongAndEmptyResults) {
  const std::string longText(5000, 'x');
  EXPECT_EQ(Format("<%s>", longText.c_str()), "<" + longText + ">");
  EXPECT_EQ(Format("%s", ""), "");
}

}  // namespace
}  // namespace strandelia
