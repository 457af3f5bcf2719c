// bigWig through libBigWig. The values are read at base level and, unless --full is given, those
// given for 10 nt or less are averaged over windows as wide as the finest zoom level that holds
// at most one value per 10 nt: the resolution that zoom level offers, with means computed from
// the exact values. Values given for more than 10 nt are coarser than that cap and stay as given.

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>

#include "base/UserError.h"
#include "import/BigWigCheck.h"
#include "import/BigWigLibrary.h"
#include "import/Conversion.h"
#include "import/Coordinates.h"
#include "import/GraphRows.h"
#include "import/InputError.h"
#include "import/InputText.h"
#include "system/FileIo.h"

namespace strandelia {
namespace {

constexpr uint32_t kFinestWindow = 10;

// 0 for base level.
uint32_t WindowOf(const bigWigFile_t& file, bool full) {
  if (full) return 0;
  uint32_t best = 0;
  for (uint16_t i = 0; i < file.hdr->nLevels; ++i) {
    const uint32_t level = file.hdr->zoomHdrs->level[i];
    if (level >= kFinestWindow && (best == 0 || level < best)) best = level;
  }
  return best;
}

// Means of the values over the windows [k * width, (k + 1) * width), over the bases they cover.
class WindowMeans {
 public:
  WindowMeans(uint32_t width, GraphRows<float>& rows) : fWidth(width), fRows(rows) {}

  void Add(int64_t start, int64_t end, float value) {
    if (end - start > kFinestWindow) {
      Flush();
      fWindow = -1;
      fRows.Add(start, end, value, false);
      return;
    }
    int64_t at = start;
    while (at < end) {
      const int64_t window = at / fWidth;
      const int64_t windowEnd = (window + 1) * fWidth;
      if (window != fWindow) {
        Flush();
        fWindow = window;
        fFirst = at;
      }
      // Whole windows under one interval have its value as their mean.
      if (at == window * fWidth && end >= windowEnd) {
        Flush();
        const int64_t wholeEnd = end / fWidth * fWidth;
        fRows.Add(at, wholeEnd, value, true);
        at = wholeEnd;
        fWindow = -1;
        continue;
      }
      const int64_t stop = std::min(end, windowEnd);
      fSum += static_cast<double>(value) * static_cast<double>(stop - at);
      fCovered += stop - at;
      fLast = stop;
      at = stop;
    }
  }
  void Flush() {
    if (fCovered > 0) {
      fRows.Add(fFirst, fLast, static_cast<float>(fSum / static_cast<double>(fCovered)), true);
    }
    fSum = 0;
    fCovered = 0;
  }

 private:
  int64_t fWidth;
  GraphRows<float>& fRows;
  int64_t fWindow = -1;
  int64_t fFirst = 0;
  int64_t fLast = 0;
  double fSum = 0;
  int64_t fCovered = 0;
};

// Only a file changed since it was checked gets here: libBigWig fails on nothing the check passes.
[[noreturn]] void ThrowUnreadable(const Conversion& input, const char* chromosome) {
  ThrowDamagedBigWig(input.file, "the values of " + Quoted(chromosome) + " cannot be read");
}

void ConvertChromosome(bigWigFile_t& file, const Conversion& input, uint32_t index, uint32_t window,
                       ChromosomeFilter& filter, TrackWriter& out) {
  const char* chromosome = file.cl->chrom[index];
  const std::string_view id = filter.MapIdOf(chromosome);
  const bool onMap = !id.empty();
  const int64_t length = filter.LengthOf(chromosome);
  GraphRows<float> rows(chromosome, id, filter, out);
  WindowMeans means(std::max<uint32_t>(window, 1), rows);
  bwOverlapIterator_t* iterator = bwOverlappingIntervalsIterator(
      &file, chromosome, 0, file.cl->len[index], kBigWigBlocksPerStep);
  std::unique_ptr<bwOverlapIterator_t, BigWigIteratorFreer> owner(iterator);
  if (iterator == nullptr) ThrowUnreadable(input, chromosome);
  while (iterator->data != nullptr) {
    const bwOverlappingIntervals_t& intervals = *iterator->intervals;
    for (uint32_t i = 0; i < intervals.l; ++i) {
      const float value = intervals.value[i];
      if (!std::isfinite(value)) continue;
      if (intervals.end[i] > kLastPosition) {
        throw UserError(input.file + ": " + chromosome + " has values beyond " +
                        std::to_string(kLastPosition) + ", the last position a map can hold");
      }
      if (onMap && intervals.end[i] > length) {
        throw UserError(input.file + ": an interval " +
                        filter.PastEnd(chromosome, intervals.end[i]));
      }
      if (window == 0) {
        rows.Add(intervals.start[i], intervals.end[i], value, false);
      } else {
        means.Add(intervals.start[i], intervals.end[i], value);
      }
    }
    owner.release();
    iterator = bwIteratorNext(iterator);
    owner.reset(iterator);
    if (iterator == nullptr) ThrowUnreadable(input, chromosome);
  }
  means.Flush();
  rows.Flush();
}

}  // namespace

void InitialiseBigWigLibrary() {
  static std::once_flag once;
  std::call_once(once, [] { bwInit(1 << 17); });
}

void ConvertBigWig(const Conversion& input, ChromosomeFilter& filter, TrackWriter& out) {
  std::string native = LocalPathForLibrary(input.path);
  // libBigWig reads and writes wherever a file's counts and offsets say, so they are checked first.
  CheckBigWig(input.file, native);
  InitialiseBigWigLibrary();
  std::unique_ptr<bigWigFile_t, BigWigCloser> file(bwOpen(native.data(), nullptr, "r"));
  if (!file) ThrowDamagedBigWig(input.file, "it cannot be opened");
  const uint32_t window = WindowOf(*file, input.full);
  out.Header(input.colour.value());
  out.Header("chromosome\tstart\tend\tvalue");
  out.Header(window == 0 ? "values at base level"
                         : "means over " + std::to_string(window) +
                               "-nt windows of the values given for 10 nt or less; the others "
                               "as given");
  for (int64_t i = 0; i < file->cl->nKeys; ++i) {
    filter.NoteLength(file->cl->chrom[i], file->cl->len[i]);
    ConvertChromosome(*file, input, static_cast<uint32_t>(i), window, filter, out);
  }
}

}  // namespace strandelia
