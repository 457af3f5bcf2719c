#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace strandelia::bench {

// Writes a text file through one growing buffer, with CR LF line ends like the program's own
// files. Very large files are flushed in big chunks instead of being held whole.
class TextFileWriter {
 public:
  // Creates or replaces the file; throws std::runtime_error naming the file and the reason.
  explicit TextFileWriter(const std::filesystem::path& path);
  ~TextFileWriter();
  TextFileWriter(const TextFileWriter&) = delete;
  TextFileWriter& operator=(const TextFileWriter&) = delete;

  TextFileWriter& Text(std::string_view text) {
    fBuffer.append(text);
    return *this;
  }
  TextFileWriter& Char(char c) {
    fBuffer.push_back(c);
    return *this;
  }
  TextFileWriter& Tab() { return Char('\t'); }
  TextFileWriter& Integer(int64_t value);
  // Fixed notation with the given digits after a "." (never the locale's separator).
  TextFileWriter& Fixed(double value, int digits);
  TextFileWriter& EndLine();
  TextFileWriter& Line(std::string_view text) { return Text(text).EndLine(); }

  // Flushes and closes; throws when the data did not reach the disk. Without it the destructor
  // closes quietly.
  void Close();
  // Bytes written so far, buffered ones included.
  uint64_t Size() const { return fWritten + fBuffer.size(); }

 private:
  void Flush();

  std::filesystem::path fPath;
  std::FILE* fFile = nullptr;
  std::string fBuffer;
  uint64_t fWritten = 0;
};

// Counts what a generator wrote.
struct FileTally {
  int files = 0;
  uint64_t bytes = 0;

  // Closes the file and counts it.
  void Close(TextFileWriter& file) {
    file.Close();
    ++files;
    bytes += file.Size();
  }
};

}  // namespace strandelia::bench
