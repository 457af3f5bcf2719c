/*
 * Tests ParseNumber, NumberOr and FormatGeneral under the point and the comma as decimal
 * separator. The separator is global state changed through SetDecimalSeparator, so each test that
 * needs the comma holds a DecimalSeparatorScope that puts the point back when it ends. Parsing
 * must take the whole text, apart from surrounding spaces. It must keep the sign of zero, keep
 * subnormal values, and go to zero or HUGE_VALL past the range. FormatGeneral shows at most
 * fifteen significant digits.
 */
#include "base/NumberText.h"

#include <gtest/gtest.h>

#include <limits>

#include <cmath>
#include <optional>
#include <string_view>

namespace strandelia {
namespace {

// Sets the regional decimal separator for one test and restores the point afterwards.
class DecimalSeparatorScope {
 public:
  // The destructor always sets '.', not the earlier value, so a scope nested inside a comma scope
  // would leave the point behind.
  explicit DecimalSeparatorScope(char separator) { SetDecimalSeparator(separator); }
  ~DecimalSeparatorScope() { SetDecimalSeparator('.'); }
  // Copying is deleted, so the restore runs once per scope.
  DecimalSeparatorScope(const DecimalSeparatorScope&) = delete;
  DecimalSeparatorScope& operator=(const DecimalSeparatorScope&) = delete;
};

// A value of nullopt means the text must be rejected.
struct NumberCase {
  std::string_view text;
  std::optional<Number> value;
};

void ExpectParses(char separator, std::initializer_list<NumberCase> cases) {
  // One scope covers the whole list, so every case is parsed under the same separator.
  const DecimalSeparatorScope scope(separator);
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "separator '" << separator << "', \"" << c.text << '"');
    EXPECT_EQ(ParseNumber(c.text), c.value);
  }
}

TEST(NumberText, ParsesWithThePointAsSeparator) {
  ExpectParses('.', {
                        {"0.5", 0.5L},
                        {"-0.5", -0.5L},
                        {"+2", 2.0L},
                        {"007", 7.0L},
                        {"0.1", 0.1L},
                        {"  3.25  ", 3.25L},
                        {".5", 0.5L},
                        {"5.", 5.0L},
                        {"1e3", 1000.0L},
                        {"1E3", 1000.0L},
                        {"1.5e-3", 1.5e-3L},
                        {"2.5E+2", 250.0L},
                        {" -1e-180 ", -1e-180L},
                        {"1e", std::nullopt},
                        {"1e+", std::nullopt},
                        {"e5", std::nullopt},
                        {".", std::nullopt},
                        {"-.", std::nullopt},
                        {"", std::nullopt},
                        {"   ", std::nullopt},
                        {"1,000", std::nullopt},
                        {"0,5", std::nullopt},
                        {"1.2.3", std::nullopt},
                        {"1e3.5", std::nullopt},
                        {"0x10", std::nullopt},
                        {"1 2", std::nullopt},
                        {"--1", std::nullopt},
                        {"- 1", std::nullopt},
                        {"1d", std::nullopt},
                        {"abc", std::nullopt},
                        {"123456789012345678", 123456789012345678.0L},
                        {"1234567890123456789", 1234567890123456789.0L},
                        {"0.000000000000000001", 1e-18L},
                        {"-12.5", -12.5L},
                        {"12.", 12.0L},
                        {"-", std::nullopt},
                        {"1-", std::nullopt},
                        {"5.5.", std::nullopt},
                        {"9/", std::nullopt},
                    });
  // "-0", an underflow such as "-1e-6000" and "-0.00" must all keep the negative sign on their
  // zero.
  ASSERT_TRUE(ParseNumber("-0").has_value());
  EXPECT_TRUE(std::signbit(*ParseNumber("-0")));
  EXPECT_TRUE(std::signbit(*ParseNumber("-1e-6000")));
  EXPECT_TRUE(std::signbit(*ParseNumber("-0.00")));
}

TEST(NumberText, SubnormalValuesKeepTheirValue) {
  // Values below the normal range keep their value. "3.6e-4951" comes out as the smallest
  // denormal, "1e-6000" underflows to zero, and exponents past the top give plus or minus
  // HUGE_VALL.
  ExpectParses('.', {
                        {"1e-4940", 1e-4940L},
                        {"-2.5e-4945", -2.5e-4945L},
                        {"0.00001e-4930", 1e-4935L},
                        {"3.6e-4951", std::numeric_limits<Number>::denorm_min()},
                        {"1e-6000", 0.0L},
                        {"1e6000", HUGE_VALL},
                        {"-1e6000", -HUGE_VALL},
                    });
  // The comma separator also works in a subnormal value with an exponent.
  ExpectParses(',', {{"1,5e-4940", 1.5e-4940L}});
  // A subnormal value holds fewer digits than fifteen: the report shows what it holds.
  EXPECT_EQ(FormatGeneral(*ParseNumber("1e-4940")), "9.99999999996053E-4941");
}

TEST(NumberText, ParsesWithTheLocaleSeparator) {
  // Under the comma, a point is as invalid as any other stray byte.
  ExpectParses(',', {
                        {"0,5", 0.5L},
                        {"-1,25e2", -125.0L},
                        {" 2,5 ", 2.5L},
                        {"0.5", std::nullopt},
                        {"0.001", std::nullopt},
                        {"1,2,3", std::nullopt},
                    });
  // Checks that the scope's destructor put the point back.
  EXPECT_EQ(ParseNumber("0.5"), 0.5L) << "the point is back after the scope";
}

TEST(NumberText, NumberOrFallsBackToTheCallersDefault) {
  // "1e" fails to parse, so the caller's default comes back.
  EXPECT_EQ(NumberOr("1e", 0.01L), 0.01L);
  EXPECT_EQ(NumberOr("0.25", 0.01L), 0.25L);
}

TEST(NumberText, FormatGeneral) {
  struct Case {
    Number value;
    const char* point;
    const char* comma;
  };
  // Fifteen significant digits, rounded: 1/3 gives fifteen threes, and 2/3 rounds its last digit
  // up to 7. Values below 1E-4 (0.00001) and from 1E15 upward use E notation, with no plus sign or
  // leading zeros in the exponent. The comma replaces the point in both forms.
  const Case cases[] = {
      {0.0L, "0", "0"},
      {1.0L, "1", "1"},
      {-1.0L, "-1", "-1"},
      {100.0L, "100", "100"},
      {2147483647.0L, "2147483647", "2147483647"},
      {0.5L, "0.5", "0,5"},
      {-0.5L, "-0.5", "-0,5"},
      {0.1L, "0.1", "0,1"},
      {123.456L, "123.456", "123,456"},
      {1234567.5L, "1234567.5", "1234567,5"},
      {1.0L / 3.0L, "0.333333333333333", "0,333333333333333"},
      {2.0L / 3.0L, "0.666666666666667", "0,666666666666667"},
      {-200.0L / 3.0L, "-66.6666666666667", "-66,6666666666667"},
      {0.0001L, "0.0001", "0,0001"},
      {0.00012L, "0.00012", "0,00012"},
      {0.00001L, "1E-5", "1E-5"},
      {1.5e-10L, "1.5E-10", "1,5E-10"},
      {-1.5e-10L, "-1.5E-10", "-1,5E-10"},
      {1e-180L, "1E-180", "1E-180"},
      {999999999999999.0L, "999999999999999", "999999999999999"},
      {1e15L, "1E15", "1E15"},
      {1.5e16L, "1.5E16", "1,5E16"},
      {1e20L, "1E20", "1E20"},
      {-1.25e20L, "-1.25E20", "-1,25E20"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.point);
    EXPECT_EQ(FormatGeneral(c.value), c.point);
    // The scope lives inside the loop, so the point is back before the next case's point-separator
    // check.
    const DecimalSeparatorScope scope(',');
    EXPECT_EQ(FormatGeneral(c.value), c.comma);
  }
}

}  // namespace
}  // namespace strandelia
