/*
 * Tests IsValidUtf8 on well-formed two-, three- and four-byte sequences and on broken ones: stray
 * continuation bytes, cut-short sequences, overlong forms, surrogates, values past the Unicode
 * maximum and byte FF.
 */
#include "text/Encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace strandelia {
namespace {

TEST(Encoding, Utf8IsCheckedWhereverASequenceStands) {
  struct Case {
    const char* name;
    std::string_view bytes;
    bool valid;
  };
  const Case cases[] = {
      {"two bytes", "\xC3\xA9", true},
      {"three bytes", "\xE2\x82\xAC", true},
      {"four bytes", "\xF0\x9F\x98\x80", true},
      {"lone continuation byte", "\x80", false},
      {"lead byte without continuation", "\xC3", false},
      {"three-byte sequence cut short", "\xE2\x82", false},
      {"overlong encoding", "\xC0\xAF", false},
      {"surrogate", "\xED\xA0\x80", false},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", false},
      {"byte FF", "\xFF", false},
  };
  // Placed before, inside and after each eight-byte word of a run of ASCII.
  for (const Case& c : cases) {
    // Offsets 0 through 27 put each case at the start, the middle and the end of every eight-byte
    // word, and at the very end.
    for (size_t at = 0; at <= 27; ++at) {
      std::string text(27, 'a');
      text.insert(at, c.bytes);
      SCOPED_TRACE(::testing::Message() << c.name << " at " << at);
      EXPECT_EQ(IsValidUtf8(text), c.valid);
    }
  }
  EXPECT_TRUE(IsValidUtf8(""));
  EXPECT_TRUE(IsValidUtf8(std::string(100, '\t')));
}

}  // namespace
}  // namespace strandelia
