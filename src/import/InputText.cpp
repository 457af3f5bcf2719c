#include "import/InputText.h"

#include <htslib/bgzf.h>
#include <htslib/hfile.h>

#include <cerrno>
#include <cstring>

#include "base/ByteScan.h"
#include "base/PathParts.h"
#include "base/UserError.h"
#include "system/FileIo.h"

namespace strandelia {

// Where the bytes come from: the file itself, or htslib's inflater for gzip and bgzip.
class InputLines::Source {
 public:
  virtual ~Source() = default;
  virtual size_t Read(char* buffer, size_t capacity) = 0;
  virtual uint64_t Position() const = 0;
};

namespace {

constexpr size_t kChunk = size_t{4} << 20;

class PlainSource : public InputLines::Source {
 public:
  explicit PlainSource(const std::string& path) : fFile(path) {}
  size_t Read(char* buffer, size_t capacity) override { return fFile.ReadChunk(buffer, capacity); }
  uint64_t Position() const override { return fFile.Position(); }

 private:
  InputFile fFile;
};

class CompressedSource : public InputLines::Source {
 public:
  explicit CompressedSource(const std::string& path)
      : fPath(path), fFile(bgzf_open(path.c_str(), "r")) {
    if (fFile == nullptr) {
      throw UserError("Cannot open file \"" + path + "\". " + std::strerror(errno));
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
    return static_cast<size_t>(got);
  }
  uint64_t Position() const override {
    const off_t at = htell(fFile->fp);
    return at > 0 ? static_cast<uint64_t>(at) : 0;
  }

 private:
  std::string fPath;
  BGZF* fFile;
};

// Whether the file is gzip (or bgzip, a kind of gzip), told by its first bytes; size is its size.
bool IsGzip(const std::string& path, uint64_t& size) {
  InputFile file(path);
  size = file.Size();
  unsigned char magic[2] = {};
  return file.ReadChunk(reinterpret_cast<char*>(magic), sizeof magic) == sizeof magic &&
         magic[0] == 0x1f && magic[1] == 0x8b;
}

std::unique_ptr<InputLines::Source> OpenSource(const std::string& path, uint64_t& size) {
  if (IsGzip(path, size)) return std::make_unique<CompressedSource>(path);
  return std::make_unique<PlainSource>(path);
}

}  // namespace

std::string ReadInputText(const std::string& path) {
  uint64_t size = 0;
  if (!IsGzip(path, size)) return ReadWholeFile(path);
  CompressedSource source(path);
  std::string text;
  text.reserve(size * 4);
  for (;;) {
    const size_t filled = text.size();
    text.resize(filled + kChunk);
    const size_t got = source.Read(text.data() + filled, kChunk);
    text.resize(filled + got);
    if (got == 0) return text;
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

InputLines::InputLines(const std::string& path) : fSource(OpenSource(path, fSize)) {
  fBuffer.resize(kChunk);
}

InputLines::~InputLines() = default;

uint64_t InputLines::Position() const {
  return fSource->Position();
}

// Moves the unfinished line to the front and reads more after it; false at the end of the file.
bool InputLines::Refill() {
  if (fAtEnd) return false;
  const size_t kept = fFilled - fBegin;
  std::memmove(fBuffer.data(), fBuffer.data() + fBegin, kept);
  fBegin = 0;
  fFilled = kept;
  if (fBuffer.size() - fFilled < kChunk / 2) fBuffer.resize(fBuffer.size() * 2);
  const size_t got = fSource->Read(fBuffer.data() + fFilled, fBuffer.size() - fFilled);
  const char* const nul =
      static_cast<const char*>(std::memchr(fBuffer.data() + fFilled, '\0', got));
  fFilled += nul != nullptr ? static_cast<size_t>(nul - (fBuffer.data() + fFilled)) : got;
  if (got == 0 || nul != nullptr) fAtEnd = true;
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
      return true;
    }
    if (!Refill()) return false;
  }
}

}  // namespace strandelia
