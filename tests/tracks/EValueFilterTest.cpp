#include "tracks/EValueFilter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace strandelia {
namespace {

// E-values near each threshold, far from it, at the ends of the range and not numbers at all.
std::vector<std::string> EValueTexts() {
  std::vector<std::string> texts = {
      "0",
      "0.0",
      "-0",
      "-1e-300",
      "+5e-6",
      " 2e-7 ",
      "7.3",
      "10",
      "1E-05",
      "1e-5",
      "1.0e-5",
      "0.00001",
      "10e-6",
      "9.9999e-6",
      "3.4e-7",
      "3.5e-7",
      "3.6e-7",
      "0.00000035",
      "0.0019",
      "0.002",
      "0.0021",
      "1e-140",
      "3.3e-140",
      "1e-4800",
      "1e-4931",
      "1e-4951",
      "1e-5000",
      "2e4000",
      "1e4933",
      "1e99999",
      "abc",
      "",
      "e-5",
      "1e",
      "1e-5x",
      "0.0e-3",
      ".5e-6",
      "5.e-6",
      "1e-0000005",
      "0,5",
      "- 1e-5",
      "1e--5",
      "99999999999999999999e-25",
      "100000000000000000000e-25",
      "9.99999999999999999e-6",
      "1.0000000000000000001e-5",
  };
  // A tiny value written with a positive exponent and a huge one with a negative exponent: both
  // are out of range, where the full reading has its own answers.
  texts.push_back("0." + std::string(5000, '0') + "1e+10");
  texts.push_back("1" + std::string(5000, '0') + "e-10");
  for (int exponent = -160; exponent <= 10; ++exponent) {
    texts.push_back("4.2e" + std::to_string(exponent));
  }
  return texts;
}

TEST(EValueFilter, PassesExactlyWhatTheFullComparisonPasses) {
  const Number thresholds[] = {
      10,
      1e-5L,
      3.5e-7L,
      0.002L,
      1e-50L,
      1e-300L,
      1,
      1e-4800L,
      1e-4931L,
      2e4000L,
      0,
      -1,
      std::nextafter(1e-5L, Number(0)),
      std::nextafter(1e-5L, Number(1)),
      std::numeric_limits<Number>::denorm_min(),
      HUGE_VALL,
  };
  const std::vector<std::string> texts = EValueTexts();
  for (const Number threshold : thresholds) {
    const EValueFilter filter(threshold);
    for (const std::string& text : texts) {
      SCOPED_TRACE(::testing::Message()
                   << "threshold " << threshold << ", e-value \"" << text.substr(0, 40) << '"');
      EXPECT_EQ(filter.Passes(text), NumberOr(text, 10) <= threshold);
    }
  }
}

TEST(EValueFilter, FollowsTheRegionalDecimalSeparator) {
  SetDecimalSeparator(',');
  const EValueFilter filter(1e-5L);
  EXPECT_TRUE(filter.Passes("3,3e-140"));
  EXPECT_FALSE(filter.Passes("3.3e-140")) << "not a number: 10";
  EXPECT_FALSE(filter.Passes("0,5"));
  SetDecimalSeparator('.');
  EXPECT_TRUE(filter.Passes("3.3e-140"));
}

}  // namespace
}  // namespace strandelia
