#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

namespace strandelia {

// The text of a track file being built: header lines, then TAB-separated rows, each line ending
// in CR LF as the viewer's own files do.
class TrackText {
 public:
  // "# TEXT", or "#" alone for an empty text.
  void Header(std::string_view text);

  TrackText& Field(std::string_view text) {
    Separate();
    fText.append(text);
    return *this;
  }
  TrackText& Field(int64_t number) {
    Separate();
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    fText.append(digits, end);
    return *this;
  }
  // A decimal number written with "." in the input, given the viewer's decimal separator.
  TrackText& Decimal(std::string_view text);
  void EndRow() {
    fText.append("\r\n");
    fInRow = false;
    ++fRows;
  }

  int64_t Rows() const { return fRows; }
  const std::string& Text() const { return fText; }
  void Reserve(size_t bytes) { fText.reserve(bytes); }

 private:
  void Separate() {
    if (fInRow) fText.push_back('\t');
    fInRow = true;
  }

  std::string fText;
  bool fInRow = false;
  int64_t fRows = 0;
};

}  // namespace strandelia
