/*
 * Implements the buffered writer. Text collects in one string, EndLine hands it to the file once
 * it reaches 8 MiB, and Close writes the rest and reports a failed close. Text and Char only
 * append, so data is written mid-file only when a line is ended with EndLine.
 */
#include "TextFileWriter.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <stdexcept>

namespace strandelia::bench {
namespace {

constexpr size_t kFlushSize = size_t{8} << 20;

[[noreturn]] void ThrowFileError(const std::filesystem::path& path, int error) {
  throw std::runtime_error("cannot write " + path.string() + ": " + std::strerror(error));
}

}  // namespace

TextFileWriter::TextFileWriter(const std::filesystem::path& path) : fPath(path) {
  fFile = std::fopen(path.c_str(), "wb");
  if (fFile == nullptr) ThrowFileError(fPath, errno);
  // The extra 4096 bytes leave room for the line that crosses the threshold before EndLine flushes
  // it.
  fBuffer.reserve(kFlushSize + 4096);
}

TextFileWriter::~TextFileWriter() {
  if (fFile != nullptr) std::fclose(fFile);
}

TextFileWriter& TextFileWriter::Integer(int64_t value) {
  // 24 bytes hold any int64, whose longest form is 20 characters with the sign.
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  fBuffer.append(digits, result.ptr);
  return *this;
}

TextFileWriter& TextFileWriter::Fixed(double value, int digits) {
  char text[64];
  const auto result =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, digits);
  fBuffer.append(text, result.ptr);
  return *this;
}

TextFileWriter& TextFileWriter::EndLine() {
  fBuffer.append("\r\n", 2);
  if (fBuffer.size() >= kFlushSize) Flush();
  return *this;
}

void TextFileWriter::Flush() {
  if (fBuffer.empty()) return;
  if (std::fwrite(fBuffer.data(), 1, fBuffer.size(), fFile) != fBuffer.size()) {
    ThrowFileError(fPath, errno);
  }
  fWritten += fBuffer.size();
  fBuffer.clear();
}

void TextFileWriter::Close() {
  if (fFile == nullptr) return;
  Flush();
  // fFile is cleared before fclose, so a failing close that throws is not followed by a second
  // fclose in the destructor.
  std::FILE* file = fFile;
  fFile = nullptr;
  if (std::fclose(file) != 0) ThrowFileError(fPath, errno);
}

}  // namespace strandelia::bench
