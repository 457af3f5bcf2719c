#include "figures/FigureCanvas.h"

#include "base/Encoding.h"

namespace strandelia {

namespace {

// The code point of a valid UTF-8 sequence.
char32_t CodePointOf(std::string_view sequence) {
  const auto lead = static_cast<unsigned char>(sequence[0]);
  if (sequence.size() == 1) return lead;
  char32_t point = lead & (0x7F >> sequence.size());
  for (size_t i = 1; i < sequence.size(); ++i) {
    point = point << 6 | (static_cast<unsigned char>(sequence[i]) & 0x3F);
  }
  return point;
}

// The 66 code points Unicode keeps out of interchange: XML forbids two of them and cairo all.
bool IsNoncharacter(char32_t point) {
  return (point >= 0xFDD0 && point <= 0xFDEF) || (point & 0xFFFE) == 0xFFFE;
}

}  // namespace

std::string DrawableText(std::string_view text) {
  // Painting must not stop at a pending signal: no check for one happens here.
  std::string drawable;
  drawable.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    const size_t length = Utf8SequenceAt(text, at);
    const auto byte = static_cast<unsigned char>(text[at]);
    if (length == 0 || byte < 0x20 || byte == 0x7F) {
      drawable += "\uFFFD";
      at += 1;
    } else if (IsNoncharacter(CodePointOf(text.substr(at, length)))) {
      drawable += "\uFFFD";
      at += length;
    } else {
      drawable.append(text.substr(at, length));
      at += length;
    }
  }
  return drawable;
}

}  // namespace strandelia
