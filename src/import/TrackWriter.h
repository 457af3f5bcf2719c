#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

namespace strandelia {

class AtomicFileWriter;

// Writes a track file: header lines, then TAB-separated rows, each line ending in CR LF as the
// viewer's own files do. The text goes to the file in large pieces, so no track is ever held whole.
class TrackWriter {
 public:
  explicit TrackWriter(AtomicFileWriter& file) : fFile(file) { fBuffer.reserve(kFlushAt + 4096); }

  // "# TEXT", or "#" alone for an empty text.
  void Header(std::string_view text);

  TrackWriter& Field(std::string_view text) {
    Separate();
    fBuffer.append(text);
    return *this;
  }
  TrackWriter& Field(int64_t number) {
    Separate();
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    fBuffer.append(digits, end);
    return *this;
  }
  // A decimal number written with "." in the input, given the viewer's decimal separator.
  TrackWriter& Decimal(std::string_view text);
  void EndRow() {
    fBuffer.append("\r\n");
    fInRow = false;
    ++fRows;
    if (fBuffer.size() >= kFlushAt) Flush();
  }
  // Hands what is buffered to the file; the caller commits the file.
  void Flush();

  int64_t Rows() const { return fRows; }

 private:
  static constexpr size_t kFlushAt = size_t{1} << 20;
  void Separate() {
    if (fInRow) fBuffer.push_back('\t');
    fInRow = true;
  }

  AtomicFileWriter& fFile;
  std::string fBuffer;
  bool fInRow = false;
  int64_t fRows = 0;
};

}  // namespace strandelia
