/*
 * Reads a BAM header through htslib's BGZF stream and checks its declared lengths: the text
 * length, the reference count and each reference's name length. Every declared byte is read
 * through, and a UserError naming the file is thrown when a length is negative or the file ends
 * too soon. A file that BGZF cannot open, or that does not start with the BAM magic, is let
 * through without a word. HeaderWalk holds the stream and the name used in messages.
 */
#include "import/BamHeaderCheck.h"

#include <htslib/bgzf.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "base/Interruption.h"
#include "base/UserError.h"

namespace strandelia {
namespace {

// The deleter closes the stream on every way out of CheckBamHeader, a throw included.
struct BgzfCloser {
  void operator()(BGZF* file) const { bgzf_close(file); }
};

class HeaderWalk {
 public:
  HeaderWalk(const std::string& file, BGZF& in) : fFile(file), fIn(in) {}

  int32_t Integer(const char* what) {
    unsigned char bytes[4];
    Take(bytes, sizeof bytes, what);
    // Assembled little-endian byte by byte, whatever the host's order, then read as signed so that
    // negative lengths can be caught. For example, 05 00 00 00 gives 5, and FF FF FF FF gives -1.
    const uint32_t value = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                           static_cast<uint32_t>(bytes[2]) << 16 |
                           static_cast<uint32_t>(bytes[3]) << 24;
    return static_cast<int32_t>(value);
  }

  // Reads past length bytes, a piece at a time.
  void Skip(int64_t length, const char* what) {
    // The skipped bytes are read into a 64 KiB stack buffer and discarded, a piece at a time.
    char piece[1 << 16];
    while (length > 0) {
      const size_t size = static_cast<size_t>(std::min<int64_t>(length, sizeof piece));
      Take(piece, size, what);
      length -= static_cast<int64_t>(size);
    }
  }

  [[noreturn]] void Fail(const std::string& what) const {
    throw UserError(fFile + ": its header is damaged (" + what + ")");
  }

 private:
  void Take(void* bytes, size_t size, const char* what) {
    // A short read or an error means the header declares more bytes than the file holds.
    if (bgzf_read(&fIn, bytes, size) != static_cast<ssize_t>(size)) {
      Fail(std::string(what) + " past the end of the file");
    }
  }

  const std::string& fFile;
  BGZF& fIn;
};

}  // namespace

void CheckBamHeader(const std::string& file, const std::string& path) {
  const std::unique_ptr<BGZF, BgzfCloser> in(bgzf_open(path.c_str(), "r"));
  if (!in) return;
  char magic[4];
  if (bgzf_read(in.get(), magic, sizeof magic) != 4 || std::memcmp(magic, "BAM\1", 4) != 0) return;
  HeaderWalk walk(file, *in);
  const int32_t text = walk.Integer("the length of its text");
  if (text < 0) walk.Fail("a text of " + std::to_string(text) + " bytes");
  walk.Skip(text, "its text runs");
  const int32_t references = walk.Integer("the number of its references");
  if (references < 0) walk.Fail(std::to_string(references) + " references");
  for (int32_t reference = 0; reference < references; ++reference) {
    // The low twelve bits are zero every 4096 references, the first included, so an interruption
    // is checked that often.
    if ((reference & 0xFFF) == 0) ThrowIfInterrupted();
    const int32_t name = walk.Integer("its references run");
    // A BAM reference name is stored with its terminating NUL, so its length must be at least 1.
    if (name <= 0) walk.Fail("a reference name of " + std::to_string(name) + " bytes");
    walk.Skip(name, "its references run");
    // The reference's length is read to move past it, and its value is not used.
    walk.Integer("its references run");
  }
}

}  // namespace strandelia
