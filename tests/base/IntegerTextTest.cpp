/*
 * Tests ParseInteger and IntegerOr. The whole text must be an integer: optional leading spaces, an
 * optional sign, then decimal digits or hexadecimal after "$", "x" or "0x". Decimal values must
 * fit a 32-bit signed range, while hexadecimal takes any 32-bit pattern, even after extra leading
 * zeros. Trailing bytes, tabs and overflow all give nullopt.
 */
#include "base/IntegerText.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string_view>

namespace strandelia {
namespace {

TEST(IntegerText, AcceptsDecimalAndHexadecimalForms) {
  struct Case {
    std::string_view text;
    int32_t value;
  };
  const Case cases[] = {
      {"0", 0},
      {"123", 123},
      {"007", 7},
      {"   42", 42},
      {"+7", 7},
      {"-7", -7},
      {"  -12", -12},
      {"999999999", 999999999},
      {"000000000", 0},
      {"0000000007", 7},
      {"1234567890", 1234567890},
      {"2147483647", std::numeric_limits<int32_t>::max()},
      {"-2147483648", std::numeric_limits<int32_t>::min()},
      {"$FF", 255},
      {"$ff", 255},
      {"xFF", 255},
      {"XfF", 255},
      {"0x1A", 26},
      {"0X1a", 26},
      {"-$10", -16},
      {" +0x10", 16},
      {"$000000FF", 255},
      // Hexadecimal names the 32 bits, so colour values with the high bit set are negative.
      {"$FFFFFFFF", -1},
      {"$80000000", std::numeric_limits<int32_t>::min()},
      {"$00000000000000FF", 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseInteger(c.text), std::optional<int32_t>(c.value));
  }
}

TEST(IntegerText, RejectsTextThatIsNotWhollyAnInteger) {
  // Each case fails for a single reason: trailing or inner blanks, a sign with nothing after it, a
  // doubled sign, a bad hexadecimal digit, or a value one past the range. "12345678 " and
  // "1234567x" put the bad byte right after the digits.
  const std::string_view cases[] = {
      "",           " ",           "12 ",         "1.5",        "1.",
      "1\t",        "\t1",         "1 2",         "1a",         "+",
      "-",          "--1",         "+-1",         "- 1",        "$",
      "x",          "0x",          "$G",          "0x-1",       "$ FF",
      "1e3",        "2147483648",  "-2147483649", "4294967296", "99999999999999999999",
      "$100000000", "0x1FFFFFFFF", "12345678 ",   "1234567x",   "9/",
  };
  for (std::string_view text : cases) {
    SCOPED_TRACE(::testing::Message() << '"' << text << '"');
    EXPECT_EQ(ParseInteger(text), std::nullopt);
  }
}

TEST(IntegerText, IntegerOrFallsBackToTheCallersDefault) {
  // The trailing space makes the whole parse fail, so the default 0 is returned even though 5000
  // leads the text.
  EXPECT_EQ(IntegerOr("5000 ", 0), 0);
  EXPECT_EQ(IntegerOr("", 1), 1);
  EXPECT_EQ(IntegerOr("5000", 1), 5000);
}

}  // namespace
}  // namespace strandelia
