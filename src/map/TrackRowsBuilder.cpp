/*
 * Turns rows added in file order into a TrackRows whose rows are grouped into lanes per
 * chromosome, and for graph strokes per chromosome and height level. The Add calls fill growing
 * start, end, colour and level arrays, record runs of consecutive rows on one chromosome and count
 * rows per slot. Finish then picks a layout: rows with a height outside the levels keep file
 * order, spans whose chromosomes each form one run keep their arrays as lanes, and anything else
 * is regrouped by a counting sort into new arrays.
 */
#include "map/TrackRowsBuilder.h"

#include <algorithm>
#include <cstring>

namespace strandelia {
namespace {

// Lanes smaller than this are drawn row by row: a pyramid would not pay for itself.
constexpr size_t kPyramidRows = 64;
// Regrouping gives back what it has read every this many rows.
constexpr size_t kReleaseRows = size_t{1} << 20;

template <class T>
void CopyInto(LargeArray<T>& to, const LargeArray<T>& from, size_t count) {
  if (count > 0) std::memcpy(to.get(), from.get(), count * sizeof(T));
}

// Whether the lane's rows can be drawn column by column, and its pyramid of ends if so.
void Index(const TrackRows& rows, Lane& lane) {
  const int32_t* starts = rows.starts.get() + lane.begin;
  const int32_t* ends = rows.ends.get() + lane.begin;
  const size_t size = lane.end - lane.begin;
  // The scan stops at the first row that ends before it starts or starts before the row ahead of
  // it, leaving the lane unordered.
  for (size_t i = 0; i < size && lane.ordered; ++i) {
    lane.ordered = ends[i] >= starts[i] && (i == 0 || starts[i] >= starts[i - 1]);
  }
  // Only ordered lanes of at least kPyramidRows rows get a pyramid of their ends.
  if (lane.ordered && size >= kPyramidRows) lane.ends.Build(ends, size);
}

}  // namespace

TrackRowsBuilder::TrackRowsBuilder(TrackKind kind, int chromosomeCount, size_t rowCapacity,
                                   size_t unknownCap)
    : fRows(std::make_shared<TrackRows>()),
      fChromosomeCount(chromosomeCount),
      fUnknownCap(unknownCap),
      fStrokes(kind == TrackKind::Graph),
      fCapacity(std::max<size_t>(rowCapacity, 16)),
      fStarts(fCapacity),
      fEnds(fCapacity) {
  fRows->kind = kind;
  if (fStrokes) fLevels = LargeArray<uint8_t>(fCapacity);
  const size_t slots = fStrokes ? kStrokeLevels : 1;
  // Slots are indexed chromosome * slots + level for chromosomes 0 .. chromosomeCount, so for
  // strokes chromosome 2 at level 5 is slot 45.
  fSlotCounts.assign((static_cast<size_t>(chromosomeCount) + 1) * slots, 0);
}

// Doubles each array that exists and copies its fCount rows; colour and level arrays never
// allocated stay empty.
void TrackRowsBuilder::Grow() {
  const size_t capacity = fCapacity * 2;
  auto grow = [&](auto& array) {
    if (!array) return;
    std::remove_reference_t<decltype(array)> larger(capacity);
    CopyInto(larger, array, fCount);
    array = std::move(larger);
  };
  grow(fStarts);
  grow(fEnds);
  grow(fColours);
  grow(fLevels);
  fCapacity = capacity;
}

// A colour is stored per row only once a second one appears: for colours A, A, B the first two
// rows keep only fFirstColour, then row 2 allocates fColours, fills rows 0 and 1 with A and stores
// B.
void TrackRowsBuilder::SpanColour(ColorValue colour) {
  if (fCount == fCapacity) Grow();
  if (!fAnyColour) {
    fAnyColour = true;
    fFirstColour = colour;
    return;
  }
  if (!fColours) {
    fColours = LargeArray<ColorValue>(fCapacity);
    std::fill_n(fColours.get(), fCount, fFirstColour);
  }
  fColours[fCount] = colour;
}

void TrackRowsBuilder::AddSpan(int n, int32_t start, int32_t end, ColorValue colour) {
  if (fCount == fCapacity) Grow();
  // Rows of the first colour seen before any other skip the call, so a one-colour track never
  // allocates fColours.
  if (fColours || !fAnyColour || colour != fFirstColour) SpanColour(colour);
  Add(n, start, end);
  ++fSlotCounts[static_cast<size_t>(n)];
}

void TrackRowsBuilder::AddStroke(int n, int32_t start, int32_t end, int64_t height, bool black) {
  if (fCount == fCapacity) Grow();
  uint8_t level = kStray;
  // Heights 0 .. 19 become a level counted in their chromosome's level slot; any other height is
  // kept with its row in fStrayHeights, which later forces file order.
  if (height >= 0 && height < kStrokeLevels) {
    level = static_cast<uint8_t>(height);
    ++fSlotCounts[static_cast<size_t>(n) * kStrokeLevels + level];
  } else {
    fStrayHeights.emplace_back(fCount, static_cast<int32_t>(height));
  }
  if (black) {
    level |= kBlackBit;
    fAnyBlack = true;
  }
  fLevels[fCount] = level;
  Add(n, start, end);
}

void TrackRowsBuilder::AddUnknown(std::string_view row) {
  // Texts beyond fUnknownCap are dropped but still counted.
  if (fRows->unknownRows.size() < fUnknownCap) fRows->unknownRows.emplace_back(row);
  ++fRows->unknownCount;
}

void TrackRowsBuilder::SetGraphRange(Number minimum, Number maximum) {
  fRows->graphMin = minimum;
  fRows->graphMax = maximum;
}

size_t TrackRowsBuilder::SlotOf(size_t row, int chromosome) const {
  if (!fStrokes) return static_cast<size_t>(chromosome);
  // The black bit is masked off, so black and coloured strokes of one height share a slot.
  return static_cast<size_t>(chromosome) * kStrokeLevels + (fLevels[row] & ~kBlackBit);
}

std::shared_ptr<TrackRows> TrackRowsBuilder::Finish() {
  TrackRows& rows = *fRows;
  rows.rowCount = fCount;
  // A span track's single colour becomes the track colour; a stroke track's colour comes from
  // SetColour.
  if (!fStrokes && fAnyColour) rows.colour = fFirstColour;
  if (!fStrayHeights.empty()) {
    FinishInFileOrder();
  } else if (!FinishInPlace()) {
    FinishRegrouped();
  }
  for (Lane& lane : rows.lanes) Index(rows, lane);
  fRuns.clear();
  // fRows is moved out, so the builder holds no rows after Finish.
  return std::move(fRows);
}

void TrackRowsBuilder::FinishInFileOrder() {
  TrackRows& rows = *fRows;
  rows.inFileOrder = true;
  rows.fileOrderChromosomes = LargeArray<int32_t>(fCount);
  rows.fileOrderHeights = LargeArray<int32_t>(fCount);
  if (fAnyBlack) rows.colours = LargeArray<ColorValue>(fCount);
  for (const Run& run : fRuns) {
    std::fill_n(rows.fileOrderChromosomes.get() + run.begin, run.count, run.chromosome);
  }
  for (size_t row = 0; row < fCount; ++row) {
    rows.fileOrderHeights[row] = fLevels[row] & ~kBlackBit;
    // Per-row colours are kept only when some stroke is black.
    if (rows.colours) rows.colours[row] = fLevels[row] & kBlackBit ? kColorBlack : rows.colour;
  }
  // Stray rows replace their kStray level with their real height.
  for (const auto& [row, height] : fStrayHeights) rows.fileOrderHeights[row] = height;
  rows.starts = std::move(fStarts);
  rows.ends = std::move(fEnds);
}

bool TrackRowsBuilder::FinishInPlace() {
  // Strokes are always regrouped, since their lanes split by level.
  if (fStrokes) return false;
  std::vector<const Run*> runOf(static_cast<size_t>(fChromosomeCount) + 1, nullptr);
  for (const Run& run : fRuns) {
    const Run*& seen = runOf[static_cast<size_t>(run.chromosome)];
    // A chromosome met in a second run, as in runs on chromosomes 1, 2, 1, needs regrouping.
    if (seen != nullptr) return false;
    seen = &run;
  }
  TrackRows& rows = *fRows;
  // laneStart[n] is the first lane of chromosome n and its last entry the lane count, so
  // chromosome n's lanes are [laneStart[n], laneStart[n + 1]).
  rows.laneStart.assign(static_cast<size_t>(fChromosomeCount) + 2, 0);
  for (int n = 0; n <= fChromosomeCount; ++n) {
    rows.laneStart[static_cast<size_t>(n)] = static_cast<uint32_t>(rows.lanes.size());
    if (const Run* run = runOf[static_cast<size_t>(n)]) {
      Lane lane;
      lane.chromosome = n;
      lane.begin = run->begin;
      lane.end = run->begin + run->count;
      rows.lanes.push_back(std::move(lane));
    }
  }
  rows.laneStart.back() = static_cast<uint32_t>(rows.lanes.size());
  // Rows stay where they were read, so the arrays move over without copying.
  rows.starts = std::move(fStarts);
  rows.ends = std::move(fEnds);
  rows.colours = std::move(fColours);
  return true;
}

void TrackRowsBuilder::FinishRegrouped() {
  TrackRows& rows = *fRows;
  const size_t levels = fStrokes ? kStrokeLevels : 1;
  // Lay the lanes out by chromosome, then level; the slot counts become each slot's next row.
  rows.laneStart.assign(static_cast<size_t>(fChromosomeCount) + 2, 0);
  size_t offset = 0;
  // With chromosome 1 holding 3 rows and chromosome 2 holding 2, the lanes are [0, 3) and [3, 5)
  // and their slots become 0 and 3.
  for (int n = 0; n <= fChromosomeCount; ++n) {
    rows.laneStart[static_cast<size_t>(n)] = static_cast<uint32_t>(rows.lanes.size());
    for (size_t level = 0; level < levels; ++level) {
      size_t& slot = fSlotCounts[static_cast<size_t>(n) * levels + level];
      if (slot == 0) continue;
      Lane lane;
      lane.chromosome = n;
      lane.level = static_cast<int>(level);
      lane.begin = offset;
      lane.end = offset + slot;
      rows.lanes.push_back(std::move(lane));
      const size_t count = slot;
      slot = offset;
      offset += count;
    }
  }
  rows.laneStart.back() = static_cast<uint32_t>(rows.lanes.size());

  rows.starts = LargeArray<int32_t>(fCount);
  rows.ends = LargeArray<int32_t>(fCount);
  const bool colours = fStrokes ? fAnyBlack : static_cast<bool>(fColours);
  if (colours) rows.colours = LargeArray<ColorValue>(fCount);
  size_t released = 0;
  for (const Run& run : fRuns) {
    for (size_t row = run.begin; row < run.begin + run.count; ++row) {
      // Each row takes its slot's next place, so rows keep file order within a lane.
      const size_t to = fSlotCounts[SlotOf(row, run.chromosome)]++;
      rows.starts[to] = fStarts[row];
      rows.ends[to] = fEnds[row];
      if (colours) {
        rows.colours[to] = !fStrokes                       ? fColours[row]
                           : (fLevels[row] & kBlackBit) != 0 ? kColorBlack
                                                           : rows.colour;
      }
      // Runs come in file order: what lies behind is read for good.
      if (row - released >= kReleaseRows) {
        // Every kReleaseRows rows the source rows [released, row) are given back; this relies on
        // rows rising across runs.
        fStarts.Release(released, row);
        fEnds.Release(released, row);
        fColours.Release(released, row);
        fLevels.Release(released, row);
        released = row;
      }
    }
  }
}

}  // namespace strandelia
