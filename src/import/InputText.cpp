#include "import/InputText.h"

#include <htslib/bgzf.h>
#include <htslib/hfile.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "base/ByteScan.h"
#include "base/Interruption.h"
#include "base/PathParts.h"
#include "base/UserError.h"
#include "import/InputError.h"
#include "system/FileIo.h"

namespace strandelia {

// Where the bytes come from: the file itself, or htslib's inflater for gzip and bgzip.
class InputBytes::Source {
 public:
  virtual ~Source() = default;
  virtual size_t Read(char* buffer, size_t capacity) = 0;
  virtual uint64_t Position() const = 0;
};

namespace {

constexpr size_t kChunk = size_t{4} << 20;

class PlainSource : public InputBytes::Source {
 public:
  explicit PlainSource(const std::string& path) : fFile(path, PathForm::AsGiven) {}
  size_t Read(char* buffer, size_t capacity) override { return fFile.ReadChunk(buffer, capacity); }
  uint64_t Position() const override { return fFile.Position(); }

 private:
  InputFile fFile;
};

class CompressedSource : public InputBytes::Source {
 public:
  CompressedSource(const std::string& path, uint64_t limit)
      : fPath(path), fLimit(limit), fFile(bgzf_open(path.c_str(), "r")) {
    if (fFile == nullptr) {
      throw UserError("Cannot open file \"" + path + "\". " + std::strerror(errno));
    }
    // A BGZF file ends with an empty block; without it the file was cut at a block boundary,
    // which decompresses without any error.
    if (!fFile->is_gzip && bgzf_check_EOF(fFile) == 0) {
      bgzf_close(fFile);
      throw UserError(path + ": truncated");
    }
  }
  ~CompressedSource() override { bgzf_close(fFile); }
  CompressedSource(const CompressedSource&) = delete;
  CompressedSource& operator=(const CompressedSource&) = delete;

  size_t Read(char* buffer, size_t capacity) override {
    const ssize_t got = bgzf_read(fFile, buffer, capacity);
    if (got < 0) {
      throw UserError("Cannot decompress \"" + fPath + "\": the data is damaged or cut short");
    }
    fExpanded += static_cast<uint64_t>(got);
    if (fExpanded > fLimit) {
      throw UserError(fPath + ": expands past " + std::to_string(fLimit) + " bytes");
    }
    return static_cast<size_t>(got);
  }
  uint64_t Position() const override {
    const off_t at = htell(fFile->fp);
    return at > 0 ? static_cast<uint64_t>(at) : 0;
  }

 private:
  std::string fPath;
  uint64_t fLimit;
  uint64_t fExpanded = 0;
  BGZF* fFile;
};

// Whether the file is gzip (or bgzip, a kind of gzip), told by its first bytes; size is its size.
bool IsGzip(const std::string& path, uint64_t& size) {
  InputFile file(path, PathForm::AsGiven);
  size = file.Size();
  unsigned char magic[2] = {};
  return file.ReadChunk(reinterpret_cast<char*>(magic), sizeof magic) == sizeof magic &&
         magic[0] == 0x1f && magic[1] == 0x8b;
}

std::unique_ptr<InputBytes::Source> OpenSource(const std::string& path, uint64_t& size) {
  if (IsGzip(path, size)) return std::make_unique<CompressedSource>(path, ExpansionLimit(size));
  return std::make_unique<PlainSource>(path);
}

// The number of the line that holds offset at of text, lines breaking as LineReader breaks them.
int64_t LineNumberAt(std::string_view text, size_t at) {
  int64_t number = 1;
  for (size_t from = 0;;) {
    const size_t end = bytescan::FindLineBreak(text.data(), from, at);
    if (end >= at) return number;
    from = end + 1;
    if (text[end] == '\r' && from < at && text[from] == '\n') ++from;
    ++number;
  }
}

[[noreturn]] void FailAtLongLine(const std::string& path, int64_t number) {
  ThrowLineError(path, number, "line longer than " + std::to_string(kLongestInputLine) + " bytes");
}

}  // namespace

uint64_t ExpansionLimit(uint64_t compressedSize) {
  constexpr uint64_t kFloor = uint64_t{1} << 30;
  constexpr uint64_t kFactor = 16;
  return std::max(kFloor, compressedSize * kFactor);
}

InputBytes::InputBytes(const std::string& path) : fSource(OpenSource(path, fSize)) {}

InputBytes::~InputBytes() = default;

size_t InputBytes::Read(char* buffer, size_t capacity) {
  ThrowIfInterrupted();
  return fSource->Read(buffer, capacity);
}

uint64_t InputBytes::Position() const {
  return fSource->Position();
}

void CheckLineBytes(const std::string& path) {
  InputBytes bytes(path);
  std::string chunk(size_t{1} << 20, '\0');
  int64_t line = 1;
  bool afterCr = false;
  for (size_t got; (got = bytes.Read(chunk.data(), chunk.size())) > 0;) {
    for (size_t i = 0; i < got; ++i) {
      const char c = chunk[i];
      if (afterCr && c != '\n') ThrowLineError(path, line, "a carriage return inside a line");
      afterCr = c == '\r';
      if (c == '\n') ++line;
      if (c == '\0') ThrowLineError(path, line, "NUL byte");
    }
  }
}

std::string UncompressedName(const std::string& path) {
  std::string name(SplitPath(path).name);
  for (std::string_view suffix : {".gz", ".bgz", ".gzip"}) {
    if (name.size() > suffix.size() && name.ends_with(suffix)) {
      name.resize(name.size() - suffix.size());
      break;
    }
  }
  return name;
}

InputLines::InputLines(const std::string& path) : fPath(path), fBytes(path) {
  fBuffer.resize(kChunk);
}

InputLines::~InputLines() = default;

// Moves the unfinished line to the front and reads more after it; false at the end of the file.
bool InputLines::Refill() {
  if (fAtEnd) return false;
  const size_t kept = fFilled - fBegin;
  // The unfinished line is the next one to be returned.
  if (kept > kLongestInputLine) FailAtLongLine(fPath, fLineNumber + 1);
  std::memmove(fBuffer.data(), fBuffer.data() + fBegin, kept);
  fBegin = 0;
  fFilled = kept;
  if (fBuffer.size() - fFilled < kChunk / 2) fBuffer.resize(fBuffer.size() * 2);
  const size_t got = fBytes.Read(fBuffer.data() + fFilled, fBuffer.size() - fFilled);
  const char* const nul =
      static_cast<const char*>(std::memchr(fBuffer.data() + fFilled, '\0', got));
  if (nul != nullptr) {
    const std::string_view unread(fBuffer.data(), fFilled + got);
    ThrowLineError(fPath,
                   fLineNumber + LineNumberAt(unread, static_cast<size_t>(nul - fBuffer.data())),
                   "NUL byte");
  }
  fFilled += got;
  if (got == 0) fAtEnd = true;
  return true;
}

bool InputLines::Next(std::string_view& line) {
  for (;;) {
    const size_t end = bytescan::FindLineBreak(fBuffer.data(), fBegin, fFilled);
    // A break is certain once the byte after a CR is in the buffer too.
    const bool certain = end < fFilled && (fBuffer[end] == '\n' || end + 1 < fFilled || fAtEnd);
    if (certain || (fAtEnd && end == fFilled)) {
      if (fBegin == fFilled) return false;
      line = std::string_view(fBuffer.data() + fBegin, end - fBegin);
      fBegin = end + 1;
      if (end < fFilled && fBuffer[end] == '\r' && fBegin < fFilled && fBuffer[fBegin] == '\n') {
        ++fBegin;
      }
      if (fBegin > fFilled) fBegin = fFilled;
      if (line.size() > kLongestInputLine) FailAtLongLine(fPath, fLineNumber + 1);
      ++fLineNumber;
      return true;
    }
    if (!Refill()) return false;
  }
}

}  // namespace strandelia
