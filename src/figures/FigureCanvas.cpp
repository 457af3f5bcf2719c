#include "figures/FigureCanvas.h"

#include "base/Encoding.h"

namespace strandelia {

std::string DrawableText(std::string_view text) {
  const std::string utf8 = IsValidUtf8(text) ? std::string(text) : DecodeWindows1252(text);
  std::string drawable;
  drawable.reserve(utf8.size());
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      drawable += "\uFFFD";
    } else {
      drawable += c;
    }
  }
  return drawable;
}

}  // namespace strandelia
