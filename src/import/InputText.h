#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace strandelia {

// The longest line an input file may have; FASTA sequences stream and may be longer.
constexpr size_t kLongestInputLine = size_t{16} << 20;

// How far a compressed file may expand: far beyond any fungal genome's files, and far short of
// what a decompression bomb would take.
uint64_t ExpansionLimit(uint64_t compressedSize);

// The bytes of a plain, gzip or bgzip file (told by the content, not the name), a chunk at a time.
// Throws UserError naming the file when it cannot be read or decompressed, when a compressed file
// is cut short ("FILE: truncated") or expands past its limit. Position counts compressed bytes for
// a compressed file.
class InputBytes {
 public:
  explicit InputBytes(const std::string& path);
  ~InputBytes();
  InputBytes(const InputBytes&) = delete;
  InputBytes& operator=(const InputBytes&) = delete;

  // Up to capacity bytes; 0 at the end of the file.
  size_t Read(char* buffer, size_t capacity);
  uint64_t Position() const;
  uint64_t Size() const { return fSize; }
  // A good size of buffer to read into: large files are read in large pieces, but a small one
  // needs no more buffer than it has bytes (a large buffer costs more than reading a small file).
  size_t ReadSize() const;

  class Source;

 private:
  std::unique_ptr<Source> fSource;
  uint64_t fSize = 0;
};

// The path as given to a library that also opens URLs ("data:", "http:") and "-" for standard
// input: a relative path that would read as one of those is given as "./PATH".
std::string LocalPathForLibrary(const std::string& path);

// Reads the file through once for what a library that reads it itself would take wrongly: a NUL
// byte ("FILE:LINE: NUL byte") and a carriage return that breaks no line.
void CheckLineBytes(const std::string& path);

// The name without its folder, and without a final ".gz", ".bgz" or ".gzip".
std::string UncompressedName(const std::string& path);

// The lines of a plain, gzip or bgzip file, read a few megabytes at a time so that a file of any
// size passes through the same small buffer. Lines break as LineReader breaks them: CR LF, lone CR
// or lone LF, no empty line after a final break. Throws UserError naming the file as InputBytes
// does, at a NUL byte ("FILE:LINE: NUL byte") and at a line longer than kLongestInputLine.
class InputLines {
 public:
  explicit InputLines(const std::string& path);
  ~InputLines();
  InputLines(const InputLines&) = delete;
  InputLines& operator=(const InputLines&) = delete;

  // The line stays valid until the next call.
  bool Next(std::string_view& line);

  // Bytes of the file read so far (compressed bytes for a compressed file), and its size.
  uint64_t Position() const { return fBytes.Position(); }
  uint64_t Size() const { return fBytes.Size(); }

 private:
  bool Refill();

  std::string fPath;
  InputBytes fBytes;
  int64_t fLineNumber = 0;
  size_t fCapacity;
  std::unique_ptr<char[]> fBuffer;  // uninitialised
  size_t fBegin = 0;                // the next line starts here
  size_t fFilled = 0;               // bytes of fBuffer that hold text
  bool fAtEnd = false;
};

}  // namespace strandelia
