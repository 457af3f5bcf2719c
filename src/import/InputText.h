#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace strandelia {

// The whole text of an input file: plain, gzip or bgzip (told by the content, not the name).
// Throws UserError naming the file when it cannot be read or decompressed.
std::string ReadInputText(const std::string& path);

// The name without its folder, and without a final ".gz", ".bgz" or ".gzip".
std::string UncompressedName(const std::string& path);

// The lines of a plain, gzip or bgzip file, read a few megabytes at a time so that a file of any
// size passes through the same small buffer. Lines break as LineReader breaks them: CR LF, lone CR
// or lone LF, no empty line after a final break, and a NUL ends the text. Throws UserError naming
// the file when it cannot be read or decompressed.
class InputLines {
 public:
  explicit InputLines(const std::string& path);
  ~InputLines();
  InputLines(const InputLines&) = delete;
  InputLines& operator=(const InputLines&) = delete;

  // The line stays valid until the next call.
  bool Next(std::string_view& line);

  // Bytes of the file read so far (compressed bytes for a compressed file), and its size.
  uint64_t Position() const;
  uint64_t Size() const { return fSize; }

  class Source;

 private:
  bool Refill();

  std::unique_ptr<Source> fSource;
  uint64_t fSize = 0;
  std::string fBuffer;
  size_t fBegin = 0;   // the next line starts here
  size_t fFilled = 0;  // bytes of fBuffer that hold text
  bool fAtEnd = false;
};

}  // namespace strandelia
