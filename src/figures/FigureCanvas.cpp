#include "figures/FigureCanvas.h"

#include "base/Encoding.h"

namespace strandelia {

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
    } else {
      drawable.append(text.substr(at, length));
      at += length;
    }
  }
  return drawable;
}

}  // namespace strandelia
