#include "base/RowHead.h"

#include <gtest/gtest.h>

#include <string>

#include "base/Fields.h"
#include "base/IntegerText.h"

namespace strandelia {
namespace {

// The fast reading must give what splitting the row and reading each integer gives, for the
// rows it takes and the ones it leaves to that reading.
TEST(RowHead, ReadsAsSplittingAndReadingEachFieldWould) {
  const char* const rows[] = {
      "chr1\t1\t3\t80.5",
      "chr1\t12345678\t123456789\t+\tname",
      "chr1\t123456789\t1234567890",
      "chr1\t2147483647\t2147483648",
      "chr1\t00000000000001\t7",
      "c\t1\t2",
      "c\t1\t2\t",
      "\t5\t6\tempty id",
      "chr1\t-5\t+6",
      "chr1\t $1F\t0x10\tx",
      "chr1\t 12\t13 ",
      "chr1\t12a\t13",
      "chr1\t\t13",
      "chr1\t12\t",
      "chr1\t12",
      "chr1",
      "",
      "chr1\t99999999\t99999999",
      "chr1\t\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\t1",
  };
  for (const char* text : rows) {
    const std::string row = text;
    SCOPED_TRACE(testing::PrintToString(row));
    std::string_view fields[3];
    const bool expected = SplitFirstFields(row, '\t', fields, 3) == 3;
    std::string_view id;
    int32_t start = -1;
    int32_t end = -1;
    ASSERT_EQ(ReadRowHead(row, id, start, end), expected);
    if (!expected) continue;
    EXPECT_EQ(id, fields[0]);
    EXPECT_EQ(start, IntegerOr(fields[1], 0));
    EXPECT_EQ(end, IntegerOr(fields[2], 0));
  }
}

}  // namespace
}  // namespace strandelia
