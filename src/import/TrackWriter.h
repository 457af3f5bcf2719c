#pragma once

#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

namespace strandelia {

class AtomicFileWriter;

// Writes a track file: header lines, then TAB-separated rows, each line ending in CR LF as the
// viewer's own files do. The text goes to the file in large pieces, so no track is ever held whole.
class TrackWriter {
 public:
  explicit TrackWriter(AtomicFileWriter& file);

  // "# TEXT", or "#" alone for an empty text.
  void Header(std::string_view text);

  TrackWriter& Field(std::string_view text) {
    Separate();
    Append(text);
    return *this;
  }
  TrackWriter& Field(int64_t number) {
    Separate();
    char* at = Room(24);
    fEnd = std::to_chars(at, at + 24, number).ptr;
    return *this;
  }
  // A decimal number written with "." in the input, given the viewer's decimal separator.
  TrackWriter& Decimal(std::string_view text);
  void EndRow() {
    Append("\r\n");
    fInRow = false;
    ++fRows;
  }

  // For a converter that writes whole rows itself: room for bytes at the end of the text, and
  // then where the row it wrote ends.
  char* Room(size_t bytes) {
    if (static_cast<size_t>(fLimit - fEnd) < bytes) Flush();
    return fEnd;
  }
  void WroteRow(char* end) {
    fEnd = end;
    ++fRows;
  }

  // Hands what is buffered to the file; the caller commits the file.
  void Flush();

  int64_t Rows() const { return fRows; }

  // Rows up to this long go through Room without a flush of their own.
  static constexpr size_t kLongestRoom = size_t{1} << 16;

 private:
  static constexpr size_t kCapacity = size_t{1} << 20;

  void Separate() {
    if (fInRow) Append("\t");
    fInRow = true;
  }
  void Append(std::string_view text) {
    if (static_cast<size_t>(fLimit - fEnd) < text.size()) {
      AppendLong(text);
      return;
    }
    std::memcpy(fEnd, text.data(), text.size());
    fEnd += text.size();
  }
  void AppendLong(std::string_view text);

  AtomicFileWriter& fFile;
  std::unique_ptr<char[]> fBuffer;
  char* fEnd;
  char* fLimit;
  bool fInRow = false;
  int64_t fRows = 0;
};

}  // namespace strandelia
