/*
 * Tests splitting on a single separator byte, counting fields with an optional limit, and NameOf.
 * Splitting yields one more field than there are separators, except that empty text yields none.
 * Every field is a view into the input, not a copy. The overload that fills a caller's vector must
 * replace its contents, and CountFields must agree with the split, capped at the limit.
 */
#include "base/Fields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace strandelia {
namespace {

using Views = std::vector<std::string_view>;

TEST(Fields, SplitCutsAtEverySeparator) {
  struct Case {
    const char* name;
    std::string_view text;
    char separator;
    Views fields;
  };
  const Case cases[] = {
      {"two separators", "chr1\t100\t200", '\t', {"chr1", "100", "200"}},
      {"no separator", "chr1", '\t', {"chr1"}},
      {"adjacent separators", "a\t\tb", '\t', {"a", "", "b"}},
      {"leading separator", "\tb", '\t', {"", "b"}},
      {"trailing separator", "a\t", '\t', {"a", ""}},
      {"only a separator", "\t", '\t', {"", ""}},
      {"empty text", "", '\t', {}},
      {"equals sign", "id=5=6", '=', {"id", "5", "6"}},
      {"space keeps tabs", "a b\tc", ' ', {"a", "b\tc"}},
  };
  // Starts with stale entries, so the check below proves the filling overload replaces earlier
  // contents rather than appending to them.
  std::vector<std::string_view> reused = {"stale", "fields"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SplitFields(c.text, c.separator), c.fields);
    SplitFields(c.text, c.separator, reused);
    EXPECT_EQ(reused, c.fields);
    EXPECT_EQ(CountFields(c.text, c.separator), c.fields.size());
    // Limits run from zero to one past the field count. For "a\t\tb", which has three fields, a
    // limit of 2 gives 2 and a limit of 4 gives 3.
    for (size_t limit = 0; limit <= c.fields.size() + 1; ++limit) {
      EXPECT_EQ(CountFields(c.text, c.separator, limit), std::min(limit, c.fields.size()));
    }
  }
}

TEST(Fields, SplitFindsSeparatorsAtEveryOffset) {
  // Separators before, inside and after each eight-byte word the search steps over.
  for (size_t length = 0; length <= 27; ++length) {
    // When second equals first there is only one tab, and a position equal to length places no
    // tab, so texts with zero, one and two separators are all covered.
    for (size_t first = 0; first <= length; ++first) {
      for (size_t second = first; second <= length; ++second) {
        std::string text(length, 'a');
        if (first < length) text[first] = '\t';
        if (second < length) text[second] = '\t';
        Views expected;
        size_t start = 0;
        for (size_t i = 0; i < text.size(); ++i) {
          if (text[i] != '\t') continue;
          expected.emplace_back(text.data() + start, i - start);
          start = i + 1;
        }
        // The reference rule: empty text has no fields, and any other text ends with a field after
        // the last tab, even an empty one.
        if (!text.empty()) expected.emplace_back(text.data() + start, text.size() - start);
        SCOPED_TRACE(::testing::Message()
                     << length << " bytes, tabs at " << first << ", " << second);
        const Views fields = SplitFields(text, '\t');
        ASSERT_EQ(fields.size(), expected.size());
        // SIZE_MAX stands for no effective limit, so the count must equal the full field count.
        for (size_t limit : {size_t{1}, size_t{2}, size_t{3}, SIZE_MAX}) {
          EXPECT_EQ(CountFields(text, '\t', limit), std::min(limit, expected.size())) << limit;
        }
        for (size_t i = 0; i < fields.size(); ++i) {
          // Comparing data pointers, not contents, proves each field points into the text at the
          // right offset.
          EXPECT_EQ(fields[i].data(), expected[i].data());
          EXPECT_EQ(fields[i].size(), expected[i].size());
        }
      }
    }
  }
}

TEST(Fields, FieldsViewTheText) {
  const std::string_view text = "ab\tcd";
  const Views fields = SplitFields(text, '\t');
  ASSERT_EQ(fields.size(), 2u);
  EXPECT_EQ(fields[1].data(), text.data() + 3);
}

TEST(Fields, NameOfIsTheTextBeforeTheFirstEquals) {
  struct Case {
    std::string_view line;
    std::string_view name;
  };
  // NameOf gives empty both when the line starts with '=' and when it has no '=' at all.
  const Case cases[] = {{"id=5", "id"}, {"a=b=c", "a"}, {"=x", ""}, {"noequals", ""}, {"", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(NameOf(c.line), c.name);
  }
}

}  // namespace
}  // namespace strandelia
