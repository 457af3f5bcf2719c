#include "import/InputText.h"

#include <htslib/bgzf.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "text/FileIo.h"
#include "text/UserError.h"

namespace strandelia {
namespace {

bool StartsGzip(const std::string& path) {
  InputFile file(path);
  unsigned char magic[2] = {};
  return file.ReadChunk(reinterpret_cast<char*>(magic), sizeof magic) == sizeof magic &&
         magic[0] == 0x1f && magic[1] == 0x8b;
}

struct BgzfCloser {
  void operator()(BGZF* file) const { bgzf_close(file); }
};

// htslib's reader takes plain gzip as well as bgzip, with its own inflater.
std::string Decompress(const std::string& path, size_t compressedSize) {
  std::unique_ptr<BGZF, BgzfCloser> file(bgzf_open(NativePath(path).c_str(), "r"));
  if (!file) {
    throw UserError("Cannot open file \"" + path + "\". " + std::strerror(errno));
  }
  std::string text;
  text.reserve(compressedSize * 4);
  constexpr size_t kChunk = size_t{1} << 20;
  for (;;) {
    const size_t filled = text.size();
    text.resize(filled + kChunk);
    const ssize_t got = bgzf_read(file.get(), text.data() + filled, kChunk);
    if (got < 0) {
      throw UserError("Cannot decompress \"" + path + "\": the gzip data is damaged or cut short");
    }
    text.resize(filled + static_cast<size_t>(got));
    if (got == 0) break;
  }
  return text;
}

}  // namespace

std::string ReadInputText(const std::string& path) {
  if (!StartsGzip(path)) return ReadWholeFile(path);
  return Decompress(path, InputFile(path).Size());
}

std::string UncompressedName(const std::string& path) {
  std::string name = path.substr(path.find_last_of('/') + 1);
  for (const char* suffix : {".gz", ".bgz", ".gzip"}) {
    const std::string_view s(suffix);
    if (name.size() > s.size() && name.ends_with(s)) {
      name.resize(name.size() - s.size());
      break;
    }
  }
  return name;
}

}  // namespace strandelia
