#include "tracks/RowLines.h"

#include <algorithm>
#include <optional>

#include "base/ByteScan.h"
#include "base/Encoding.h"
#include "base/UserError.h"
#include "system/FileIo.h"

namespace strandelia {
namespace {

// Rows closer than this are read in one piece with the bytes between them.
constexpr uint64_t kNearbyBytes = 4096;
constexpr uint64_t kLargestRead = uint64_t{1} << 20;

// Lines of a file by their offsets, read through a window that moves forward.
class LineWindow {
 public:
  explicit LineWindow(InputFile& file) : fFile(file) {}

  // The line starting at offset; reading for it covers until at least readTo.
  std::string_view LineAt(uint64_t offset, uint64_t readTo) {
    if (offset < fStart || offset >= fStart + fBytes.size()) Refill(offset, readTo);
    for (;;) {
      const std::string_view held = std::string_view(fBytes).substr(offset - fStart);
      const size_t end = bytescan::FindLineBreak<true>(held.data(), 0, held.size());
      if (end != held.size()) return held.substr(0, end);
      if (offset != fStart) {
        Refill(offset, readTo);
      } else if (!Extend(std::max<uint64_t>(fBytes.size(), kNearbyBytes))) {
        // The last line, without a break; extending may have moved the bytes.
        return std::string_view(fBytes).substr(offset - fStart);
      }
    }
  }

 private:
  void Refill(uint64_t offset, uint64_t readTo) {
    fStart = offset;
    fBytes.clear();
    fFile.SeekTo(offset);
    Extend(std::clamp(readTo > offset ? readTo - offset : 0, kNearbyBytes, kLargestRead));
  }
  // False at the end of the file.
  bool Extend(uint64_t bytes) {
    const size_t held = fBytes.size();
    fBytes.resize(held + static_cast<size_t>(bytes));
    const size_t got = fFile.ReadChunk(fBytes.data() + held, static_cast<size_t>(bytes));
    fBytes.resize(held + got);
    return got > 0;
  }

  InputFile& fFile;
  uint64_t fStart = 0;
  std::string fBytes;
};

// How far reading from offsets[i] should reach: past the rows that follow it closely.
uint64_t ReadTo(std::span<const uint64_t> offsets, size_t i) {
  size_t last = i;
  while (last + 1 < offsets.size() && offsets[last + 1] - offsets[last] <= kNearbyBytes &&
         offsets[last + 1] - offsets[i] < kLargestRead) {
    ++last;
  }
  return offsets[last] + kNearbyBytes;
}

}  // namespace

bool ReadRowLines(const TrackRows& rows, const std::string& nativePath,
                  std::span<const uint64_t> offsets,
                  const std::function<void(std::string_view)>& take) {
  if (!rows.offsetsKnown) return false;
  try {
    InputFile file(nativePath);
    if (!(file.Identity() == rows.source)) return false;
    LineWindow window(file);
    uint64_t readTo = 0;
    for (size_t i = 0; i < offsets.size(); ++i) {
      if (offsets[i] >= file.Size()) return false;
      if (offsets[i] >= readTo) readTo = ReadTo(offsets, i);
      const std::string_view line = window.LineAt(offsets[i], readTo);
      if (rows.windows1252) {
        take(DecodeWindows1252(line));
      } else {
        take(line);
      }
    }
  } catch (const UserError&) {
    return false;
  }
  return true;
}

}  // namespace strandelia
