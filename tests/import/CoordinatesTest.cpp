#include "import/Coordinates.h"

#include <gtest/gtest.h>

#include <string>

namespace strandelia {
namespace {

// A count read a word at a time is the count read digit by digit, whatever follows it in the
// buffer and however far the buffer reaches.
TEST(ParseCount, ReadAWordAtATimeGivesWhatTheDigitsGive) {
  const char* const texts[] = {"0",        "7",         "40", "1000000", "12345678",    "99999999",
                               "00000001", "123456789", "",   "12a",     "a1",          "1 2",
                               "-1",       "+1",        "/9", ":0",      "1234567\x80", "9\t"};
  for (const std::string text : texts) {
    for (const std::string after : {"", "\t", "\t0\t+", "12345678", "x"}) {
      const std::string buffer = text + after;
      for (size_t readable = text.size(); readable <= buffer.size(); ++readable) {
        const std::string_view field(buffer.data(), text.size());
        EXPECT_EQ(ParseCount(field, buffer.data() + readable), ParseCount(field))
            << "\"" << text << "\" before \"" << after << "\", " << readable << " readable";
      }
    }
  }
}

}  // namespace
}  // namespace strandelia
