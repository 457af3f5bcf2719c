// Below one nucleotide a column the range fills the map exactly: every column shows one
// nucleotide, every nucleotide takes the columns the formula gives, and turning columns into
// nucleotides and back agrees.
#include "geometry/MapGeometry.h"

#include <gtest/gtest.h>

namespace strandelia {
namespace {

// For counts below the width, nucleotide p starts at column floor((p - first) * width / count).
// Consecutive nucleotides tile the columns without gaps, every column maps back to exactly one
// nucleotide, and the tiles end at width.
TEST(BaseLevel, NucleotidesAndColumnsTurnIntoEachOther) {
  for (const int width : {1, 7, 16, 1000, 1445}) {
    for (const int32_t count : {1, 2, 3, 7, 61, 90, 999, 1000}) {
      if (count > width) continue;
      const MapColumns columns{5001, 5000 + count, ScaleOf(5001, 5000 + count, width), width};
      SCOPED_TRACE(testing::Message() << count << " nucleotides on " << width << " columns");
      // Equal count and width is the whole-scale case: it only checks that scale comes out as 1.
      if (count == width) {
        ASSERT_EQ(columns.scale, 1);
        continue;
      }
      ASSERT_TRUE(AtBaseLevel(columns));
      int64_t next = 0;
      for (int64_t p = columns.first; p <= columns.last; ++p) {
        const int64_t from = ColumnOf(p, columns);
        const int64_t to = ColumnOf(p + 1, columns) - 1;
        // For example, 7 nucleotides on 16 columns: first + 3 starts at 3 * 16 / 7 = 6.
        ASSERT_EQ(from, (p - columns.first) * width / count) << p;
        ASSERT_EQ(from, next) << "no column skipped";
        ASSERT_GE(to, from) << "every nucleotide at least a column";
        for (int64_t x = from; x <= to; ++x) {
          ASSERT_EQ(ColumnNucleotides(x, columns).first, p);
          ASSERT_EQ(ColumnNucleotides(x, columns).last, p);
        }
        ASSERT_EQ(FirstNucleotideFrom(from, columns), p);
        if (to > from) {
          // A nucleotide spanning more than one column has columns past its start, and
          // FirstNucleotideFrom there already gives the next nucleotide.
          ASSERT_EQ(FirstNucleotideFrom(from + 1, columns), p + 1);
        }
        next = to + 1;
      }
      ASSERT_EQ(next, width) << "the range fills the map";
      EXPECT_EQ(DrawnLast(columns), columns.last);
      EXPECT_LT(ColumnOf(columns.first - 1, columns), 0) << "left of the map";
    }
  }
}

// At scale 12, column 83 covers 1001 + 996 through 1001 + 1007. The drawn range ends at 1001 + 12
// * 1000 - 1 = 13000.
TEST(BaseLevel, AWholeScaleMapsAsItAlwaysHas) {
  const MapColumns columns{1001, 13000, 12, 1000};
  ASSERT_FALSE(AtBaseLevel(columns));
  EXPECT_EQ(ColumnOf(2000, columns), XOf(2000, 1001, 12));
  EXPECT_EQ(ColumnNucleotides(83, columns).first, 1001 + 83 * 12);
  EXPECT_EQ(ColumnNucleotides(83, columns).last, 1001 + 84 * 12 - 1);
  EXPECT_EQ(FirstNucleotideFrom(83, columns), 1001 + 83 * 12);
  EXPECT_EQ(DrawnLast(columns), 1001 + 12 * 1000 - 1);
}

}  // namespace
}  // namespace strandelia
