/*
 * Tests UTF-8 validation, piecewise decoding and the complete-prefix check against the results
 * they must equal. Validity is checked with each sample sequence moved through a run of ASCII so
 * that it lands at every alignment. Decoding cuts the same text into random pieces, and
 * StreamDecoder, once finished, must produce exactly what DecodeText produced in one call.
 * CompleteUtf8Prefix must stop before an unfinished trailing sequence and give nullopt for a
 * malformed one.
 */
#include "base/Encoding.h"

#include <gtest/gtest.h>

#include <random>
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
    // 27 ASCII bytes with the sequence inserted at every offset from 0 to 27. For example, at 7 a
    // two-byte sequence fills bytes 7 and 8, straddling the first two eight-byte words.
    for (size_t at = 0; at <= 27; ++at) {
      std::string text(27, 'a');
      text.insert(at, c.bytes);
      SCOPED_TRACE(::testing::Message() << c.name << " at " << at);
      EXPECT_EQ(IsValidUtf8(text), c.valid);
    }
  }
  // Empty text and text of only ASCII control bytes both count as valid.
  EXPECT_TRUE(IsValidUtf8(""));
  EXPECT_TRUE(IsValidUtf8(std::string(100, '\t')));
}

TEST(Encoding, TextDecodedInPiecesIsTheTextDecodedWhole) {
  std::mt19937 random(11);
  // Bytes that make surrogates, odd lengths and every Windows-1252 character likely.
  const std::string alphabet("\x00\x41\xD8\xDC\xDF\x3D\x80\x81\x9F\xFF\xC3\xA9", 12);
  for (int trial = 0; trial < 300; ++trial) {
    std::string bytes;
    const size_t size = random() % 40;
    for (size_t i = 0; i < size; ++i) bytes += alphabet[random() % alphabet.size()];
    for (const char* mark : {"\xFF\xFE", "\xFE\xFF", "\x81"}) {
      const std::string text = mark + bytes;
      SCOPED_TRACE(::testing::Message() << "trial " << trial << " mark " << mark);
      TextEncoding encoding;
      const std::string whole = DecodeText(text, encoding);
      // DecodeText reports the encoding it chose. For any result other than Windows-1252, the
      // stream decoder is fed the text from byte 2 on, so the pieces start where whole decoding
      // starts after the mark. For Windows-1252, every byte is fed.
      const size_t skip = encoding == TextEncoding::Windows1252 ? 0 : 2;
      StreamDecoder decoder(encoding);
      std::string pieces;
      for (size_t at = skip; at < text.size();) {
        // Pieces of one to five bytes split multi-byte units across Decode calls, so the decoder
        // must carry partial units over. Finish then flushes whatever is still held.
        const size_t take = 1 + random() % 5;
        decoder.Decode(std::string_view(text).substr(at, take), pieces);
        at += take;
      }
      decoder.Finish(pieces);
      ASSERT_EQ(pieces, whole);
    }
  }
}

TEST(Encoding, CompletePrefixLeavesOnlyAnUnfinishedSequence) {
  struct Case {
    std::string_view bytes;
    std::optional<size_t> prefix;
  };
  const Case cases[] = {
      {"abc", 3},
      {"ab\xC3", 2},
      {"ab\xE2\x82", 2},
      {"ab\xF0\x9F\x98", 2},
      {"ab\xC3\xA9", 4},
      {"ab\x81", std::nullopt},
      {"ab\xC3x", std::nullopt},
      {"\xF5", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    // "ab\xC3" gives 2 because the lone lead byte is left as unfinished, while "ab\xC3x" gives
    // nullopt because the lead is followed by a byte that cannot continue it.
    EXPECT_EQ(CompleteUtf8Prefix(c.bytes), c.prefix);
  }
}

}  // namespace
}  // namespace strandelia
