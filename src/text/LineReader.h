#pragma once

#include <string_view>

namespace strandelia {

// Walks text line by line: breaks are CR LF, lone CR or lone LF; a break at the very end adds no
// empty line, and a NUL ends the text. The lines are views into the text.
class LineReader {
 public:
  explicit LineReader(std::string_view text) : fText(text.substr(0, text.find('\0'))) {}

  bool Next(std::string_view& line) {
    const size_t n = fText.size();
    if (fPos >= n) return false;
    const char* begin = fText.data() + fPos;
    const char* end = begin;
    const char* limit = fText.data() + n;
    while (end < limit && *end != '\n' && *end != '\r') ++end;
    line = std::string_view(begin, static_cast<size_t>(end - begin));
    fPos = static_cast<size_t>(end - fText.data()) + 1;
    if (end < limit && *end == '\r' && fPos < n && fText[fPos] == '\n') ++fPos;
    return true;
  }

 private:
  std::string_view fText;
  size_t fPos = 0;
};

}  // namespace strandelia
