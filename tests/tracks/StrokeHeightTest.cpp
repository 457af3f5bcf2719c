#include "tracks/StrokeHeight.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "base/Format.h"

namespace strandelia {
namespace {

struct Outcome {
  bool drawn;
  int64_t height;
  bool black;
  bool operator==(const Outcome&) const = default;
};

Outcome Fast(const StrokeHeight& heights, const std::string& text) {
  Outcome outcome{};
  outcome.drawn = heights.Of(text, outcome.height, outcome.black);
  return outcome;
}

Outcome Exact(const StrokeHeight& heights, const std::string& text) {
  Outcome outcome{};
  outcome.drawn = heights.Exact(text, outcome.height, outcome.black);
  return outcome;
}

TEST(StrokeHeight, RoundsTiesToEvenAndCutsAtTheMaximum) {
  struct Case {
    Number minimum;
    Number maximum;
    const char* value;
    Outcome expected;
  };
  const Case cases[] = {
      {0, 100, "50", {true, 8, false}},
      {0, 100, "150", {true, 16, true}},
      {0, 100, "-10", {true, -2, false}},
      {0, 32, "1", {true, 0, false}},  // 0.5 rounds to the even 0
      {0, 32, "3", {true, 2, false}},  // 1.5 rounds to the even 2
      {0, 32, "5", {true, 2, false}},  // 2.5 rounds to the even 2
      {5, 10, "10", {true, 16, false}},
      {0, 100, "not a number", {true, 0, false}},
      {3, 3, "3", {false, 0, false}},
      {10, 5, "7", {false, 0, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Format("%s in %Lg..%Lg", c.value, c.minimum, c.maximum));
    const StrokeHeight heights(c.minimum, c.maximum);
    const Outcome exact = Exact(heights, c.value);
    EXPECT_EQ(exact.drawn, c.expected.drawn);
    if (c.expected.drawn) {
      EXPECT_EQ(exact.height, c.expected.height);
      EXPECT_EQ(exact.black, c.expected.black);
    }
    EXPECT_EQ(Fast(heights, c.value).drawn, exact.drawn);
    if (exact.drawn) {
      EXPECT_EQ(Fast(heights, c.value), exact);
    }
  }
}

// The double-precision shortcut must give what extended precision gives, ties and near-ties
// included, over ranges from tiny to huge, whether computed or remembered.
TEST(StrokeHeight, TheShortcutAgreesWithExtendedPrecisionEverywhere) {
  std::mt19937_64 random(7);
  const std::pair<Number, Number> ranges[] = {{0, 100},   {20, 80},  {0, 32},      {-5, 5},
                                              {0, 1e-3L}, {0, 1e9L}, {0.1L, 0.7L}, {-1e6L, 3}};
  for (const auto& [minimum, maximum] : ranges) {
    const StrokeHeight heights(minimum, maximum);
    for (int i = 0; i < 40000; ++i) {
      std::string text;
      const int kind = static_cast<int>(random() % 4);
      if (kind == 0) {
        text = std::to_string(static_cast<int64_t>(random() % 2001) - 1000);
      } else {
        const int fraction = static_cast<int>(random() % 7);
        // Short mantissas repeat, so remembered heights are read back too.
        const uint64_t half = kind == 3 ? 20000 : 10000000;
        const int64_t mantissa =
            static_cast<int64_t>(random() % (2 * half + 1)) - static_cast<int64_t>(half);
        const std::string digits = std::to_string(mantissa < 0 ? -mantissa : mantissa);
        const std::string padded =
            std::string(
                digits.size() <= static_cast<size_t>(fraction) ? fraction + 1 - digits.size() : 0,
                '0') +
            digits;
        text = (mantissa < 0 ? "-" : "") + padded.substr(0, padded.size() - fraction) +
               (fraction > 0 ? "." + padded.substr(padded.size() - fraction) : "");
      }
      SCOPED_TRACE(Format("%s in %Lg..%Lg", text.c_str(), minimum, maximum));
      const Outcome exact = Exact(heights, text);
      const Outcome fast = Fast(heights, text);
      ASSERT_EQ(fast.drawn, exact.drawn);
      if (exact.drawn) {
        ASSERT_EQ(fast, exact);
      }
    }
  }
}

}  // namespace
}  // namespace strandelia
