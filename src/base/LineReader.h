#pragma once

#include <string_view>

#include "base/ByteScan.h"

namespace strandelia {

// Walks text line by line: breaks are CR LF, lone CR or lone LF; a break at the very end adds no
// empty line, and a NUL ends the text. The lines are views into the text.
class LineReader {
 public:
  explicit LineReader(std::string_view text) : fText(text.substr(0, text.find('\0'))) {}

  bool Next(std::string_view& line) {
    const size_t n = fText.size();
    if (fPos >= n) return false;
    const char* const text = fText.data();
    const size_t end = bytescan::FindLineBreak(text, fPos, n);
    line = std::string_view(text + fPos, end - fPos);
    fPos = end + 1;
    if (end < n && text[end] == '\r' && fPos < n && text[fPos] == '\n') ++fPos;
    return true;
  }

 private:
  std::string_view fText;
  size_t fPos = 0;
};

}  // namespace strandelia
