#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace strandelia {

// How a text file was stored; text is held as UTF-8 in memory whatever the file used.
enum class TextEncoding { Utf8, Utf8Bom, Utf16LeBom, Utf16BeBom, Windows1252 };

// Decodes file bytes: a byte-order mark picks UTF-8 or UTF-16, otherwise valid UTF-8 stays
// UTF-8 and anything else is read as Windows-1252.
std::string DecodeText(std::string_view bytes, TextEncoding& encoding);

// DecodeText over bytes that are no longer needed: text that is already UTF-8 is not copied.
void DecodeTextInPlace(std::string& bytes, TextEncoding& encoding);

// Encodes UTF-8 text in the given encoding, with its byte-order mark; characters that
// Windows-1252 cannot hold become "?".
std::string EncodeText(std::string_view utf8, TextEncoding encoding);

bool IsValidUtf8(std::string_view bytes);

// The length of the valid UTF-8 sequence that starts at bytes[at] (1 to 4), 0 when none does.
size_t Utf8SequenceAt(std::string_view bytes, size_t at);

// Windows-1252 bytes as UTF-8 text.
std::string DecodeWindows1252(std::string_view bytes);

// For text read in pieces: the length of the longest prefix of bytes that is valid UTF-8 when
// the rest (fewer than four bytes) may be the start of a sequence the next piece finishes; none
// when bytes hold invalid UTF-8.
std::optional<size_t> CompleteUtf8Prefix(std::string_view bytes);

// Decodes text that comes in pieces exactly as DecodeText decodes it whole, once the encoding is
// known and its byte-order mark skipped.
class StreamDecoder {
 public:
  explicit StreamDecoder(TextEncoding encoding);
  // Appends the UTF-8 of the next bytes to out.
  void Decode(std::string_view bytes, std::string& out);
  // Appends what the last bytes left pending: the end of the text.
  void Finish(std::string& out);

 private:
  void DecodeWindows1252(std::string_view bytes, std::string& out);
  void DecodeUtf16(std::string_view bytes, std::string& out);

  TextEncoding fEncoding;
  // UTF-16: the first byte of a unit, and a high surrogate waiting for its low one.
  unsigned char fOdd = 0;
  bool fHasOdd = false;
  char16_t fHigh = 0;
  bool fHasHigh = false;
};

}  // namespace strandelia
