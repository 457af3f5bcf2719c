/*
 * Tests StrokeHeight, which turns the text of a graph value into a stroke height for a range from
 * minimum to maximum. Exact computes in extended precision and Of is a double-precision shortcut
 * that must give the same outcome. OfLastField takes the text after a row's last TAB and may
 * answer from heights it remembers by a field's bytes. Each returns whether a stroke is drawn and
 * fills a height and a black flag, which Outcome gathers so that outcomes compare whole.
 */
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
  // From these cases the maximum maps to 16: 50 in 0..100 gives 8, and -10 gives -1.6, which
  // rounds to -2. 150 is cut to 16 and flagged black, while 10 in 5..10, exactly the maximum, is
  // not black. Text that is not a number gives 0, and a range with minimum at or above maximum
  // draws nothing.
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
    // Whether a stroke is drawn is always compared; height and black only when it is.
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
        // Kind 0 gives whole numbers from -1000 to 1000; the other kinds give decimals with up to
        // six fraction digits.
        text = std::to_string(static_cast<int64_t>(random() % 2001) - 1000);
      } else {
        const int fraction = static_cast<int>(random() % 7);
        // Short mantissas repeat, so remembered heights are read back too.
        const uint64_t half = kind == 3 ? 20000 : 10000000;
        const int64_t mantissa =
            static_cast<int64_t>(random() % (2 * half + 1)) - static_cast<int64_t>(half);
        const std::string digits = std::to_string(mantissa < 0 ? -mantissa : mantissa);
        // Zeros are padded in front so that a digit stands before the point. Mantissa 5 with three
        // fraction digits gives padded "0005" and text "0.005"; -12345 with two gives "-123.45".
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

// A long track's short last fields are remembered by their bytes: every row must still get what
// reading its last field gives, whether remembered, displaced by another field, or never kept.
TEST(StrokeHeight, LastFieldsRememberedByTheirBytesGiveWhatTheirValuesGive) {
  std::mt19937 random(11);
  const char* const fields[] = {"80.5", "7", "",    "-3.25", "1234567", "12345678", "1e2",
                                "x",    "0", "0.0", "200",   "201",     "99.99",    "-0"};
  // Two separate objects, so whatever heights remembers while reading rows cannot feed the
  // reference answers.
  const StrokeHeight heights(0, 200);
  const StrokeHeight reference(0, 200);
  for (int i = 0; i < 30000; ++i) {
    // Every third field is a fresh decimal of up to 19999.9, so many distinct bytes compete with
    // the short fields for a remembered place.
    std::string field = i % 3 == 0
                            ? std::to_string(random() % 20000) + "." + std::to_string(random() % 10)
                            : fields[random() % std::size(fields)];
    const int shape = static_cast<int>(random() % 4);
    const std::string row = shape == 0   ? field                               // no TAB
                            : shape == 1 ? "c\t" + field                       // short row
                            : shape == 2 ? "chr1\t100\t200\t" + field          // usual row
                                         : "chr1\t100\t200\t" + field + "\t";  // empty field
    SCOPED_TRACE(row);
    Outcome byBytes{};
    byBytes.drawn = heights.OfLastField(row, byBytes.height, byBytes.black);
    // The expected field is the text after the last TAB, or the whole row when there is none; a
    // row ending in a TAB gives an empty field.
    const std::string last =
        row.substr(row.rfind('\t') == std::string::npos ? 0 : row.rfind('\t') + 1);
    const Outcome byValue = Fast(reference, last);
    ASSERT_EQ(byBytes.drawn, byValue.drawn);
    if (byValue.drawn) {
      ASSERT_EQ(byBytes, byValue);
    }
  }
}

}  // namespace
}  // namespace strandelia
