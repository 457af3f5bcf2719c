#include "ui/DisplayText.h"

#include <gtest/gtest.h>

#include <string>

#include "base/Encoding.h"

namespace strandelia {
namespace {

// What a window shows of a box: short texts as they are; a huge one bounded, with its start and
// end, whole characters only, and no run of more than 60 characters a line cannot break.
TEST(DisplayText, BoxTextIsBoundedAndBreakable) {
  EXPECT_EQ(BoxTextForDisplay("Cannot open file \"a\". No such file or directory."),
            "Cannot open file \"a\". No such file or directory.");
  const std::string zeroWidthSpace = "\xE2\x80\x8B";
  const std::string end = "' is not a valid integer value.";
  const std::string texts[] = {
      "'" + std::string(size_t{50} << 20, 'x') + end,
      "'" + std::string(7001, 'a') + "\xC3\xA9" + std::string(3000, 'b') + end};
  for (std::string accented : {std::string("\xC3\xA9"), std::string("\xE2\x82\xAC")}) {
    std::string text;
    for (int i = 0; i < 5000; ++i) text += accented;
    const std::string shown = BoxTextForDisplay(text);
    EXPECT_TRUE(IsValidUtf8(shown));
    EXPECT_LT(shown.size(), 2000u);
  }
  for (const std::string& text : texts) {
    const std::string shown = BoxTextForDisplay(text);
    EXPECT_LT(shown.size(), 2000u);
    EXPECT_TRUE(shown.starts_with("'xxx") || shown.starts_with("'aaa"));
    EXPECT_TRUE(shown.ends_with(end));
    EXPECT_NE(shown.find(" \xE2\x80\xA6 "), std::string::npos);
    size_t run = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
      if (shown.compare(i, 3, zeroWidthSpace) == 0 || shown[i] == ' ') {
        run = 0;
        if (shown[i] != ' ') i += 2;
      } else {
        ASSERT_LE(++run, 60u) << "at " << i;
      }
    }
  }
}

// A text view keeps every line and break; only a huge line is cut, between whole characters.
TEST(DisplayText, LinesKeepTheirBreaksAndOnlyHugeLinesAreCut) {
  EXPECT_EQ(LinesForDisplay("a\r\nb\n\nc"), "a\r\nb\n\nc");
  EXPECT_EQ(LinesForDisplay("a\n"), "a\n");
  EXPECT_EQ(LinesForDisplay(""), "");
  std::string huge;
  for (int i = 0; i < 100000; ++i) huge += "\xE2\x82\xAC";
  const std::string shown =
      LinesForDisplay("head\r\n" + huge + "\r\n" + std::string(9000, 'y') + "\ntail");
  EXPECT_TRUE(IsValidUtf8(shown));
  EXPECT_TRUE(shown.starts_with("head\r\n\xE2\x82\xAC"));
  EXPECT_TRUE(shown.ends_with("\xE2\x82\xAC\r\n" + std::string(9000, 'y') + "\ntail"));
  EXPECT_LT(shown.size(), 20000u);
  EXPECT_EQ(LabelTextForDisplay(std::string(1100, 'z')), std::string(1100, 'z'));
  EXPECT_LT(LabelTextForDisplay(std::string(1200, 'z')).size(), 1200u);
}

}  // namespace
}  // namespace strandelia
