#include "base/TextCase.h"

#include <gtest/gtest.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <string_view>

namespace strandelia {
namespace {

using namespace std::string_view_literals;

TEST(TextCase, TrimRemovesControlCodesAndBlanksAtBothEndsOnly) {
  struct Case {
    const char* name;
    std::string_view text;
    std::string_view trimmed;
  };
  const Case cases[] = {
      {"blanks", "  a b  ", "a b"},
      {"control codes",
       "\t\r\n\x01"
       "a\x1F \x20",
       "a"},
      {"nul", "\0a\0"sv, "a"},
      {"code 33 stays", "!a!", "!a!"},
      {"inner blanks stay", "a \t b", "a \t b"},
      {"non-ascii stays", " \xC2\xA0x\xC3\xA9 ", "\xC2\xA0x\xC3\xA9"},
      {"only blanks", " \t ", ""},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Trim(c.text), c.trimmed);
  }
}

TEST(TextCase, LowerAZChangesOnlyAToZ) {
  EXPECT_EQ(LowerAZ("ChrX_Ab"), "chrx_ab");
  EXPECT_EQ(LowerAZ("@AZ[`az{"), "@az[`az{");
  EXPECT_EQ(LowerAZ("\xC3\x84\xC3\x96\xC3\x9C"), "\xC3\x84\xC3\x96\xC3\x9C");
}

TEST(TextCase, SameTextIgnoresCaseOnly) {
  struct Case {
    std::string_view a;
    std::string_view b;
    bool same;
  };
  const Case cases[] = {
      {"abc", "ABC", true},
      {"Chr1", "cHR1", true},
      {"", "", true},
      {"\xC3\x84rger", "\xC3\xA4RGER", true},
      {"\xC3\x89t\xC3\xA9", "\xC3\xA9T\xC3\x89", true},
      {"a", "ab", false},
      {"a", "", false},
      {"\xC3\xA9", "e", false},
      {"\xC3\x84", "A", false},
      {"a_b", "a-b", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.a << " / " << c.b);
    EXPECT_EQ(SameText(c.a, c.b), c.same);
    EXPECT_EQ(SameText(c.b, c.a), c.same);
  }
}

TEST(TextCase, CompareTextOrdersIgnoringCase) {
  // Each text sorts before the next.
  const std::string_view ordered[] = {"alpha", "\xC3\xA4pfel", "Beta", "beta2", "Gamma", "zebra"};
  for (size_t i = 0; i + 1 < std::size(ordered); ++i) {
    SCOPED_TRACE(::testing::Message() << ordered[i] << " < " << ordered[i + 1]);
    EXPECT_LT(CompareText(ordered[i], ordered[i + 1]), 0);
    EXPECT_GT(CompareText(ordered[i + 1], ordered[i]), 0);
  }
  EXPECT_EQ(CompareText("ABC", "abc"), 0);
  EXPECT_EQ(CompareText("\xC3\x84pfel", "\xC3\xA4PFEL"), 0);
  EXPECT_NE(CompareText("apfel", "\xC3\xA4pfel"), 0);
}

TEST(TextCase, BytesThatAreNoUtf8AreComparedByTheirValue) {
  struct Case {
    std::string_view a;
    std::string_view b;
    bool same;
  };
  const Case cases[] = {
      {"chr\x81", "chr\x82", false},
      {"chr\x81", "CHR\x81", true},
      {"chr\x81", "chr\xEF\xBF\xBD", false},  // the replacement character itself
      {"\xC3", "\xC3\x83", false},            // a lone lead byte is not the character
      {"x\xC3\xA9\x81", "X\xC3\x89\x81", true},
      {"\xFF\x81", "\xFF\x82", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.a << " / " << c.b);
    EXPECT_EQ(SameText(c.a, c.b), c.same);
    EXPECT_EQ(FoldCase(c.a) == FoldCase(c.b), c.same);
    EXPECT_EQ(CompareText(c.a, c.b) == 0, c.same);
    EXPECT_EQ(CompareText(c.a, c.b), -CompareText(c.b, c.a));
  }
}

// Long names fold in runs; the runs must join to what folding the whole text gives.
TEST(TextCase, LongTextsFoldAsTheWholeTextFolds) {
  const std::string_view pieces[] = {"Chr",      "\xC3\x9F", "\xCE\xA3\xCE\x91", "\xC7\x84",
                                     "\xC4\xB0", "x_1 ",     "\xF0\x90\x90\x80"};
  std::string text;
  for (int i = 0; text.size() < 2000; ++i) text += pieces[(i * 5 + i / 7) % std::size(pieces)];
  std::string whole;
  icu::UnicodeString::fromUTF8(text).foldCase(U_FOLD_CASE_DEFAULT).toUTF8String(whole);
  EXPECT_EQ(FoldCase(text), whole);
  EXPECT_EQ(FoldCase(std::string(300, 'A') + "\x81" + "\xC3\x84"),
            std::string(300, 'a') + FoldCase("\x81\xC3\x84"));
}

TEST(TextCase, CollationKeysOrderAsCompareTextDoes) {
  const std::string_view texts[] = {"alpha", "ALPHA", "\xC3\xA4pfel",  "Beta", "b\x81",
                                    "B\x81", "b\x82", "b\xEF\xBF\xBD", "",     "zebra"};
  for (std::string_view a : texts) {
    for (std::string_view b : texts) {
      SCOPED_TRACE(::testing::Message() << a << " / " << b);
      const int byKeys = CollationKey(a).compare(CollationKey(b));
      EXPECT_EQ(byKeys < 0 ? -1 : byKeys > 0 ? 1 : 0, CompareText(a, b));
    }
  }
}

TEST(TextCase, StripAmpersandsRemovesEveryMark) {
  EXPECT_EQ(StripAmpersands("&File"), "File");
  EXPECT_EQ(StripAmpersands("Re&set&"), "Reset");
  EXPECT_EQ(StripAmpersands("plain"), "plain");
}

}  // namespace
}  // namespace strandelia
