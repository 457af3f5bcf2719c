#pragma once

#include <string>
#include <string_view>

namespace strandelia {

// How a text file was stored; text is held as UTF-8 in memory whatever the file used.
enum class TextEncoding { Utf8, Utf8Bom, Utf16LeBom, Utf16BeBom, Windows1252 };

// Decodes file bytes: a byte-order mark picks UTF-8 or UTF-16, otherwise valid UTF-8 stays
// UTF-8 and anything else is read as Windows-1252.
std::string DecodeText(std::string_view bytes, TextEncoding& encoding);

// Encodes UTF-8 text in the given encoding, with its byte-order mark; characters that
// Windows-1252 cannot hold become "?".
std::string EncodeText(std::string_view utf8, TextEncoding encoding);

bool IsValidUtf8(std::string_view bytes);

// The length of the valid UTF-8 sequence that starts at bytes[at] (1 to 4), 0 when none does.
size_t Utf8SequenceAt(std::string_view bytes, size_t at);

// Windows-1252 bytes as UTF-8 text.
std::string DecodeWindows1252(std::string_view bytes);

}  // namespace strandelia
