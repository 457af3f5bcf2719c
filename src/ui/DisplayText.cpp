/*
 * Bounds texts before a window lays them out. A long text keeps a head and a tail around an
 * ellipsis, cut only where a UTF-8 character starts. Box texts also get zero-width spaces in long
 * runs without blanks, and multi-line texts are shortened one line at a time.
 */
#include "ui/DisplayText.h"

#include <algorithm>

namespace strandelia {
namespace {

constexpr std::string_view kEllipsis = " \xE2\x80\xA6 ";
constexpr std::string_view kZeroWidthSpace = "\xE2\x80\x8B";
constexpr size_t kLongestRun = 60;

// UTF-8 continuation bytes have the bit pattern 10xxxxxx.
bool IsContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The nearest character boundary at or before at.
size_t BoundaryBefore(std::string_view text, size_t at) {
  while (at > 0 && at < text.size() && IsContinuationByte(text[at])) --at;
  return at;
}

// Appends text, or its first head and last tail bytes around the ellipsis when it is longer.
void AppendShortened(std::string_view text, size_t head, size_t tail, std::string& shown) {
  // A text is cut only when the cut saves bytes, that is when it is longer than the kept parts
  // plus the ellipsis.
  if (text.size() <= head + kEllipsis.size() + tail) {
    shown.append(text);
    return;
  }
  // Moving the head cut back to a character start can keep fewer than head bytes; moving the tail
  // cut back keeps a few more than tail.
  shown.append(text.substr(0, BoundaryBefore(text, head)));
  shown.append(kEllipsis);
  shown.append(text.substr(BoundaryBefore(text, text.size() - tail)));
}

}  // namespace

std::string LabelTextForDisplay(std::string_view text) {
  std::string shown;
  AppendShortened(text, 800, 300, shown);
  return shown;
}

std::string BoxTextForDisplay(std::string_view text) {
  const std::string label = LabelTextForDisplay(text);
  std::string shown;
  // Room for at most one inserted break per 60 bytes.
  shown.reserve(label.size() + label.size() / kLongestRun * kZeroWidthSpace.size());
  size_t run = 0;
  for (const char c : label) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      run = 0;
    } else if (!IsContinuationByte(c) && ++run > kLongestRun) {
      shown.append(kZeroWidthSpace);
      run = 1;
    }
    shown += c;
  }
  return shown;
}

std::string LinesForDisplay(std::string_view text) {
  std::string shown;
  while (!text.empty()) {
    // For "ab\ncd", end is first 3 ("ab\n"); then find gives npos, min(npos, 1) + 1 is 2 and the
    // whole rest is taken.
    const size_t end = std::min(text.find('\n'), text.size() - 1) + 1;
    const std::string_view line = text.substr(0, end);
    const bool broken = line.back() == '\n';
    // The newline is held out of the shortening, so it is never cut away, and put back after it.
    AppendShortened(line.substr(0, line.size() - broken), 7000, 2000, shown);
    if (broken) shown += '\n';
    text.remove_prefix(end);
  }
  return shown;
}

}  // namespace strandelia
