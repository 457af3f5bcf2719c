// The line list and the encoding detection: decoding in pieces equals decoding whole, decoded
// text is UTF-8 unless a UTF-8 mark said so, lines hold no break, and text survives being saved
// and loaded again in its encoding.
#include "FuzzSupport.h"
#include "base/Encoding.h"
#include "system/LineList.h"

using namespace strandelia;
using namespace strandelia::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input = Text(data, size);
  const size_t piece = 1 + TakeByte(input) % 7;

  TextEncoding encoding;
  const std::string text = DecodeText(input, encoding);
  const bool marked = encoding == TextEncoding::Utf8Bom || encoding == TextEncoding::Utf16LeBom ||
                      encoding == TextEncoding::Utf16BeBom;
  if (encoding != TextEncoding::Utf8 && encoding != TextEncoding::Utf8Bom) {
    StreamDecoder decoder(encoding);
    std::string pieces;
    for (size_t at = marked ? 2 : 0; at < input.size(); at += piece)
      decoder.Decode(input.substr(at, piece), pieces);
    decoder.Finish(pieces);
    FUZZ_REQUIRE(pieces == text, "decoding in pieces differs from decoding whole");
  }
  if (encoding != TextEncoding::Utf8Bom)
    FUZZ_REQUIRE(IsValidUtf8(text), "decoded text is not UTF-8");
  FUZZ_REQUIRE(IsValidUtf8(input) == (CompleteUtf8Prefix(input) == input.size()),
               "the two UTF-8 checks disagree");

  LineList lines;
  lines.SetText(text);
  for (const std::string& line : lines)
    FUZZ_REQUIRE(line.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos,
                 "a line holds a break or a NUL");
  LineList again;
  again.SetText(lines.Text());
  FUZZ_REQUIRE(again.Lines() == lines.Lines(), "the lines differ once saved and read again");

  // A text that starts like a byte-order mark would be read as one.
  if (encoding != TextEncoding::Utf8 || text.compare(0, 3, "\xEF\xBB\xBF") != 0) {
    TextEncoding reread;
    FUZZ_REQUIRE(DecodeText(EncodeText(text, encoding), reread) == text,
                 "text changes when saved in its encoding and read again");
  }
  return 0;
}
