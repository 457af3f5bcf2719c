/*
 * Reads import files as bytes and as lines. InputBytes opens a gzip or bgzip file, told by its
 * first two bytes, through htslib's BGZF reader with a cap on the decompressed size, and any other
 * file as plain bytes; every Read first checks for interruption. InputLines keeps a growing buffer
 * over InputBytes and returns each line as a view into it, so a line stays valid only until the
 * next call, which may move or replace the buffer. Lines break at LF, CR or CRLF; NUL bytes and
 * lines longer than kLongestInputLine stop the read with a FILE:LINE error. CheckLineBytes scans a
 * whole file for NULs and lone carriage returns.
 */
#include "import/InputText.h"

#include <htslib/bgzf.h>
#include <htslib/hfile.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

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

// Bounds on the buffer size ReadSize picks: 64 KiB and 4 MiB.
constexpr size_t kSmallestRead = size_t{64} << 10;
constexpr size_t kLargestRead = size_t{4} << 20;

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
  // bgzf_open reads plain gzip as well as BGZF; is_gzip tells the two apart.
  CompressedSource(const std::string& path, uint64_t limit)
      : fPath(path), fLimit(limit), fFile(bgzf_open(LocalPathForLibrary(path).c_str(), "r")) {
    if (fFile == nullptr) {
      throw UserError("Cannot open file \"" + path + "\". " + std::strerror(errno));
    }
    // A BGZF file ends with an empty block; without it the file was cut at a block boundary,
    // which decompresses without any error.
    if (!fFile->is_gzip && bgzf_check_EOF(fFile) == 0) {
      // The handle is closed here because the destructor does not run when the constructor throws.
      bgzf_close(fFile);
      throw UserError(path + ": truncated");
    }
  }
  ~CompressedSource() override { bgzf_close(fFile); }
  // Copying is deleted: the object owns the BGZF handle and closes it once.
  CompressedSource(const CompressedSource&) = delete;
  CompressedSource& operator=(const CompressedSource&) = delete;

  size_t Read(char* buffer, size_t capacity) override {
    const ssize_t got = bgzf_read(fFile, buffer, capacity);
    if (got < 0) {
      throw UserError("Cannot decompress \"" + fPath + "\": the data is damaged or cut short");
    }
    // Counts decompressed bytes; once the total passes fLimit, reading stops with an error.
    fExpanded += static_cast<uint64_t>(got);
    if (fExpanded > fLimit) {
      throw UserError(fPath + ": expands past " + std::to_string(fLimit) + " bytes");
    }
    return static_cast<size_t>(got);
  }
  uint64_t Position() const override {
    // htell gives the offset in the compressed file, not in the decompressed text; a failure or 0
    // gives 0.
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
  // size is set even when the file is not gzip. A file shorter than two bytes counts as plain.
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

// At least 1 GiB, otherwise 16 times the compressed size: a 100 MiB file may expand to 1600 MiB.
uint64_t ExpansionLimit(uint64_t compressedSize) {
  constexpr uint64_t kFloor = uint64_t{1} << 30;
  constexpr uint64_t kFactor = 16;
  return std::max(kFloor, compressedSize * kFactor);
}

// OpenSource also stores the file's size, as read from disk, in fSize.
InputBytes::InputBytes(const std::string& path) : fSource(OpenSource(path, fSize)) {}

InputBytes::~InputBytes() = default;

size_t InputBytes::Read(char* buffer, size_t capacity) {
  ThrowIfInterrupted();
  return fSource->Read(buffer, capacity);
}

// Without "./", "-" and a name with a colon before any '/' (such as "s3:x") would be taken by the
// library as standard input or a URL. "dir/a:b" stays as it is, since its '/' comes before the
// colon.
std::string LocalPathForLibrary(const std::string& path) {
  const size_t colon = path.find(':');
  const bool likeUrl = colon != std::string::npos && path.find('/') > colon;
  return path == "-" || likeUrl ? "./" + path : path;
}

size_t InputBytes::ReadSize() const {
  // One more than the file size, kept between 64 KiB and 4 MiB: a 10 KB file gets 64 KiB, and a
  // 100 MB file gets 4 MiB. For gzip, the size is the compressed size.
  return static_cast<size_t>(std::clamp<uint64_t>(fSize + 1, kSmallestRead, kLargestRead));
}

uint64_t InputBytes::Position() const {
  return fSource->Position();
}

void CheckLineBytes(const std::string& path) {
  InputBytes bytes(path);
  // Checks 1 MiB at a time; afterCr carries a CR that ends one chunk over to the first byte of the
  // next.
  const auto chunk = std::make_unique_for_overwrite<char[]>(size_t{1} << 20);
  int64_t line = 1;
  bool afterCr = false;
  for (size_t got; (got = bytes.Read(chunk.get(), size_t{1} << 20)) > 0;) {
    const std::string_view text(chunk.get(), got);
    if (afterCr && text.front() != '\n')
      ThrowLineError(path, line, "a carriage return inside a line");
    afterCr = text.back() == '\r';
    // Skips CRs that a LF follows, to find the first CR that ends no CRLF.
    size_t loneCr = text.find('\r');
    while (loneCr < text.size() - 1 && text[loneCr + 1] == '\n')
      loneCr = text.find('\r', loneCr + 1);
    // A CR as the chunk's last byte is judged by afterCr on the next chunk.
    if (loneCr == text.size() - 1) loneCr = std::string_view::npos;  // the next chunk decides
    const size_t nul = text.find('\0');
    // Whichever of the NUL and the lone CR comes first in the chunk is the one reported.
    if (nul != std::string_view::npos && nul <= loneCr) {
      ThrowLineError(path, line + LineNumberAt(text, nul) - 1, "NUL byte");
    }
    if (loneCr != std::string_view::npos) {
      ThrowLineError(path, line + LineNumberAt(text, loneCr) - 1,
                     "a carriage return inside a line");
    }
    // Lines are counted by LF, so a CRLF counts once; chunks with lone CRs never get here.
    line += static_cast<int64_t>(std::count(text.begin(), text.end(), '\n'));
  }
}

// Drops at most one of the suffixes: "genes.gff3.gz" gives "genes.gff3". A name that is only ".gz"
// is kept whole.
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

InputLines::InputLines(const std::string& path)
    : fPath(path),
      fBytes(path),
      fCapacity(fBytes.ReadSize()),
      fBuffer(std::make_unique_for_overwrite<char[]>(fCapacity)) {}

InputLines::~InputLines() = default;

// Moves the unfinished line to the front and reads more after it; false at the end of the file.
bool InputLines::Refill() {
  // After the read that returned nothing, there is nothing more to read.
  if (fAtEnd) return false;
  const size_t kept = fFilled - fBegin;
  // The unfinished line is the next one to be returned.
  if (kept > kLongestInputLine) FailAtLongLine(fPath, fLineNumber + 1);
  // The buffer doubles when the kept line takes more than half of it, so the next read always has
  // at least half the old capacity free. For example, 40 KiB kept in 64 KiB gives 128 KiB with 88
  // KiB free.
  if (fCapacity - kept < fCapacity / 2) {
    auto larger = std::make_unique_for_overwrite<char[]>(fCapacity * 2);
    std::memcpy(larger.get(), fBuffer.get() + fBegin, kept);
    fBuffer = std::move(larger);
    fCapacity *= 2;
  } else {
    // memmove, since the kept bytes and their new place may overlap.
    std::memmove(fBuffer.get(), fBuffer.get() + fBegin, kept);
  }
  fBegin = 0;
  fFilled = kept;
  const size_t got = fBytes.Read(fBuffer.get() + fFilled, fCapacity - fFilled);
  // Only the new bytes are searched. The line number counts from the start of the unfinished line,
  // which is line fLineNumber + 1.
  const char* const nul = static_cast<const char*>(std::memchr(fBuffer.get() + fFilled, '\0', got));
  if (nul != nullptr) {
    const std::string_view unread(fBuffer.get(), fFilled + got);
    ThrowLineError(fPath,
                   fLineNumber + LineNumberAt(unread, static_cast<size_t>(nul - fBuffer.get())),
                   "NUL byte");
  }
  fFilled += got;
  // Refill still returns true after the empty read, so Next gets one more pass to return a last
  // line that has no break.
  if (got == 0) fAtEnd = true;
  return true;
}

// Returns the next line without its break, as a view into the buffer that the next call may
// invalidate. Returns false at the end of the file, and throws on NUL or on a line that is too
// long.
bool InputLines::Next(std::string_view& line) {
  for (;;) {
    const size_t end = bytescan::FindLineBreak(fBuffer.get(), fBegin, fFilled);
    // A break is certain once the byte after a CR is in the buffer too.
    const bool certain = end < fFilled && (fBuffer[end] == '\n' || end + 1 < fFilled || fAtEnd);
    // At the end of the file, text with no break after it is the last line.
    if (certain || (fAtEnd && end == fFilled)) {
      if (fBegin == fFilled) return false;
      line = std::string_view(fBuffer.get() + fBegin, end - fBegin);
      fBegin = end + 1;
      if (end < fFilled && fBuffer[end] == '\r' && fBegin < fFilled && fBuffer[fBegin] == '\n') {
        ++fBegin;
      }
      // With no break at the end, end + 1 would pass fFilled; fBegin is held at fFilled.
      if (fBegin > fFilled) fBegin = fFilled;
      // Also catches a long line that arrived whole in one read, which Refill's check never sees.
      if (line.size() > kLongestInputLine) FailAtLongLine(fPath, fLineNumber + 1);
      ++fLineNumber;
      return true;
    }
    // No break yet in the buffer: read more and search again.
    if (!Refill()) return false;
  }
}

}  // namespace strandelia
