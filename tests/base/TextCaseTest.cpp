/*
 * Checks the text helpers of base/TextCase against hand-picked cases and against ICU: trimming,
 * ASCII-only lowering, case-blind equality, ordering and folding, collation keys, digit tests and
 * ampersand removal. The ordering tests tie three routes together: CompareText, the byte order of
 * CollationKey or CollationKeys results, and RootAsciiCollationKey compared with ICU collators at
 * secondary strength.
 */
#include "base/TextCase.h"

#include <gtest/gtest.h>
#include <unicode/coll.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <memory>
#include <random>
#include <string_view>
#include <vector>

namespace strandelia {
namespace {

using namespace std::string_view_literals;

// Trim drops bytes up to and including the space, 0x20, and only at the two ends. "!" is code 33
// and stays, and bytes from 0x80 up count as text.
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

// "@", "[", "`" and "{" are the codes just outside A to Z and a to z, so the changed range must
// end exactly at the letters.
TEST(TextCase, LowerAZChangesOnlyAToZ) {
  EXPECT_EQ(LowerAZ("ChrX_Ab"), "chrx_ab");
  EXPECT_EQ(LowerAZ("@AZ[`az{"), "@az[`az{");
  EXPECT_EQ(LowerAZ("\xC3\x84\xC3\x96\xC3\x9C"), "\xC3\x84\xC3\x96\xC3\x9C");
}

// Each pair is checked in both orders. A letter matches only its case partner, never another
// letter or an ASCII look-alike, and "_" and "-" stay apart.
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
  // Only neighbours are compared, each both ways, so the list must stay strictly ascending. By raw
  // byte order the non-ASCII word would sort after "zebra".
  for (size_t i = 0; i + 1 < std::size(ordered); ++i) {
    SCOPED_TRACE(::testing::Message() << ordered[i] << " < " << ordered[i + 1]);
    EXPECT_LT(CompareText(ordered[i], ordered[i + 1]), 0);
    EXPECT_GT(CompareText(ordered[i + 1], ordered[i]), 0);
  }
  EXPECT_EQ(CompareText("ABC", "abc"), 0);
  EXPECT_EQ(CompareText("\xC3\x84pfel", "\xC3\xA4PFEL"), 0);
  EXPECT_NE(CompareText("apfel", "\xC3\xA4pfel"), 0);
}

// Stray bytes are compared by their value instead of being decoded to the replacement character.
// So two different stray bytes never match, and neither does the encoded replacement character,
// while the ASCII around them still folds.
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
  // The piece index (i * 5 + i / 7) % 7 runs 0, 5, 3, 1, 6, 4, 2 for i = 0 to 6, then 1, 6, 4 from
  // i = 7. Pieces therefore meet varied neighbours wherever a run boundary falls.
  for (int i = 0; text.size() < 2000; ++i) text += pieces[(i * 5 + i / 7) % std::size(pieces)];
  std::string whole;
  icu::UnicodeString::fromUTF8(text).foldCase(U_FOLD_CASE_DEFAULT).toUTF8String(whole);
  EXPECT_EQ(FoldCase(text), whole);
  // A stray byte right after a 300-byte ASCII run must come through the seam between runs
  // unchanged.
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
      // CompareText must return exactly -1, 0 or 1, because the key order is reduced to those
      // values before the comparison.
      EXPECT_EQ(byKeys < 0 ? -1 : byKeys > 0 ? 1 : 0, CompareText(a, b));
    }
  }
}

// SECONDARY strength makes ICU ignore case differences while keeping accent differences.
std::unique_ptr<icu::Collator> SecondaryCollator(const char* locale) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(locale, status));
  collator->setStrength(icu::Collator::SECONDARY);
  return collator;
}

// Maps a compare result to -1, 0 or 1, the values of UCOL_LESS, UCOL_EQUAL and UCOL_GREATER.
int Sign(int value) {
  return value < 0 ? -1 : value > 0 ? 1 : 0;
}

// ASCII texts of every character, short enough that many share prefixes and differ in case only.
std::vector<std::string> RandomAsciiTexts() {
  // A fixed seed yields the same texts on every run, so a failing pair can be reproduced.
  std::mt19937 random(7);
  std::vector<std::string> texts = {"", "a", "A", "\x01", "a\x01", "_", "-", "0", "9z", "Z9"};
  const std::string_view common = "aAbB_-. 0\t";
  while (texts.size() < 2000) {
    std::string text(random() % 6, ' ');
    for (char& c : text) {
      c = random() % 3 == 0 ? static_cast<char>(random() % 128) : common[random() % common.size()];
    }
    texts.push_back(text);
  }
  return texts;
}

// Listing folders of plain names never loads ICU, so its ranks must order as ICU would.
TEST(TextCase, RootAsciiKeysOrderAsIcusRootAndEnglishCollations) {
  const std::vector<std::string> texts = RandomAsciiTexts();
  std::vector<std::string> keys;
  for (const std::string& text : texts) keys.push_back(RootAsciiCollationKey(text));
  for (const char* locale : {"root", "en", "en_US", "en_GB", "en_AU", "en_IN"}) {
    const std::unique_ptr<icu::Collator> collator = SecondaryCollator(locale);
    for (size_t i = 0; i < texts.size(); ++i) {
      // j starts at i so that each text also meets itself, then steps by 1 + (i * 7 + j) % 41 to
      // sample the pairs; for i = 0 it visits 0, 1, 3, 7, 15.
      for (size_t j = i; j < texts.size(); j += 1 + (i * 7 + j) % 41) {
        SCOPED_TRACE(::testing::Message() << locale << ": " << texts[i] << " / " << texts[j]);
        UErrorCode status = U_ZERO_ERROR;
        const UCollationResult icu = collator->compare(
            icu::UnicodeString::fromUTF8(texts[i]), icu::UnicodeString::fromUTF8(texts[j]), status);
        // ASSERT stops at the first mismatch instead of reporting thousands.
        ASSERT_EQ(Sign(keys[i].compare(keys[j])), static_cast<int>(icu));
      }
    }
  }
}

// "eng" and "en_US@euro" answer false even though both start with "en".
TEST(TextCase, OnlyEnglishAndTheCLocaleOrderAsciiAsRoot) {
  struct Case {
    const char* locale;
    bool asRoot;
  };
  const Case cases[] = {
      {nullptr, true},
      {"C", true},
      {"POSIX", true},
      {"C.UTF-8", true},
      {"", true},
      {"en_US.UTF-8", true},
      {"en", true},
      {"en_GB", true},
      {"de_DE.UTF-8", false},
      {"da_DK", false},
      {"sv", false},
      {"eng", false},
      {"en_US@euro", false},
      {"cs_CZ.UTF-8", false},
      {"lt_LT", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale == nullptr ? "(none)" : c.locale);
    EXPECT_EQ(OrdersAsciiAsRoot(c.locale), c.asRoot);
  }
}

TEST(TextCase, KeysOfTextsTakenTogetherOrderAsCompareTextDoes) {
  const std::vector<std::vector<std::string_view>> groups = {
      {"genes", "Genes", "_x", "b-1", "B_1", "a b", "a\tb", "9", "Z", ""},
      {"genes", "Genes", "\xC3\xA4pfel", "apfel", "b\x81", "Zebra"},
  };
  for (const std::vector<std::string_view>& texts : groups) {
    const std::vector<std::string> keys = CollationKeys(texts);
    // Keys pair with texts by index, so the counts must agree before the loop reads them.
    ASSERT_EQ(keys.size(), texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
      for (size_t j = 0; j < texts.size(); ++j) {
        SCOPED_TRACE(::testing::Message() << texts[i] << " / " << texts[j]);
        EXPECT_EQ(Sign(keys[i].compare(keys[j])), CompareText(texts[i], texts[j]));
      }
    }
  }
}

// A superscript digit, a space, a stray byte or the empty text each make the answer false.
TEST(TextCase, IsAllDigitsTakesTheDecimalDigitsOfEveryScript) {
  struct Case {
    std::string_view text;
    bool digits;
  };
  const Case cases[] = {
      {"0123456789", true},
      {"\xD9\xA3\xD9\xA4", true},  // Arabic-Indic three and four
      {"12\xE0\xA5\xA9", true},    // a Devanagari three after ASCII digits
      {"", false},
      {"12a", false},
      {"\xC2\xB2", false},  // superscript two is no decimal digit
      {"1\x81", false},
      {"1 2", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(IsAllDigits(c.text), c.digits);
  }
}

// A trailing "&" is removed as well.
TEST(TextCase, StripAmpersandsRemovesEveryMark) {
  EXPECT_EQ(StripAmpersands("&File"), "File");
  EXPECT_EQ(StripAmpersands("Re&set&"), "Reset");
  EXPECT_EQ(StripAmpersands("plain"), "plain");
}

}  // namespace
}  // namespace strandelia
