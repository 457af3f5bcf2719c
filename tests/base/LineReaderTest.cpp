/*
 * Tests LineReader::Next. CR LF counts as one break, and a lone CR or LF is a break of its own. A
 * final break adds no empty line, and the first NUL ends the text. The offset test moves each
 * break through up to 27 bytes to cover every alignment.
 */
#include "base/LineReader.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace strandelia {
namespace {

// Collects every line Next yields until it returns false.
std::vector<std::string_view> ReadAll(std::string_view text) {
  std::vector<std::string_view> lines;
  LineReader reader(text);
  for (std::string_view line; reader.Next(line);) lines.push_back(line);
  return lines;
}

TEST(LineReader, BreaksAtEveryKindOfLineBreak) {
  struct Case {
    const char* name;
    std::string_view text;
    std::vector<std::string_view> lines;
  };
  const Case cases[] = {
      {"CR LF", "a\r\nb\r\n", {"a", "b"}},
      {"lone LF", "a\nb", {"a", "b"}},
      {"lone CR", "a\rb\r", {"a", "b"}},
      {"LF CR is two breaks", "a\n\rb", {"a", "", "b"}},
      {"CR CR LF", "a\r\r\nb", {"a", "", "b"}},
      {"empty lines kept", "\r\n\r\nx", {"", "", "x"}},
      {"only a break", "\r\n", {""}},
      {"empty text", "", {}},
      {"NUL ends the text", std::string_view("ab\ncd\0ef\ngh", 11), {"ab", "cd"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadAll(c.text), c.lines);
  }
}

TEST(LineReader, FindsBreaksAtEveryOffset) {
  // A break before, inside and after each eight-byte word the search steps over.
  const std::string_view breaks[] = {"\n", "\r", "\r\n"};
  for (size_t length = 0; length <= 27; ++length) {
    for (size_t at = 0; at <= length; ++at) {
      for (std::string_view lineBreak : breaks) {
        std::string text(length, 'x');
        text.insert(at, lineBreak);
        SCOPED_TRACE(::testing::Message()
                     << length << " bytes, break " << lineBreak.size() << " at " << at);
        // Expected: the text before the break, plus the rest only when something follows, since a
        // trailing break adds no line. For example, length 3 with CR LF at 3 gives only "xxx".
        std::vector<std::string_view> expected = {std::string_view(text).substr(0, at)};
        const size_t rest = at + lineBreak.size();
        if (rest < text.size()) expected.push_back(std::string_view(text).substr(rest));
        EXPECT_EQ(ReadAll(text), expected);
      }
    }
  }
}

}  // namespace
}  // namespace strandelia
