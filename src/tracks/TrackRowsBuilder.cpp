#include "tracks/TrackRowsBuilder.h"

#include <algorithm>
#include <cstring>
#include <future>
#include <system_error>
#include <thread>

namespace strandelia {
namespace {

constexpr uint8_t kBlackBit = 0x80;
// Lanes smaller than this are drawn row by row: a pyramid would not pay for itself.
constexpr size_t kPyramidRows = 64;
// Lanes are indexed on several threads from this many rows.
constexpr size_t kSharedIndexRows = size_t{1} << 20;
// Regrouping gives back what it has read every this many rows.
constexpr size_t kReleaseRows = size_t{1} << 20;

template <class T>
void Enlarge(LargeArray<T>& array, size_t count, size_t capacity) {
  if (!array) return;
  LargeArray<T> larger(capacity, array.pages());
  if (count > 0) std::memcpy(larger.get(), array.get(), count * sizeof(T));
  array = std::move(larger);
}

}  // namespace

void IndexLane(const RowBlock& block, Lane& lane) {
  lane.ordered = true;
  lane.ends = MaxPyramid();
  const int32_t* starts = block.starts.get() + lane.begin;
  const int32_t* ends = block.ends.get() + lane.begin;
  const size_t size = lane.end - lane.begin;
  // Checked a stretch at a time without a branch per row, which the compiler can do several rows
  // a step, and the stretch's ends summarised while they are at hand: a saved track's lanes are
  // all indexed again when it is shown.
  constexpr size_t kStretch = 4096;
  static_assert(kStretch % MaxPyramid::kFanOut == 0);
  const bool summarised = size >= kPyramidRows;
  std::vector<int32_t> maxima(summarised ? (size + MaxPyramid::kFanOut - 1) / MaxPyramid::kFanOut
                                         : 0);
  for (size_t from = 0; from < size && lane.ordered; from += kStretch) {
    const size_t to = std::min(size, from + kStretch);
    // Flags gathered in an int: gathered in a bool, the loops are not vectorised.
    int disordered = from > 0 && starts[from] < starts[from - 1];
    for (size_t i = from; i < to; ++i) disordered |= static_cast<int>(ends[i] < starts[i]);
    for (size_t i = from + 1; i < to; ++i)
      disordered |= static_cast<int>(starts[i] < starts[i - 1]);
    lane.ordered = disordered == 0;
    if (summarised) {
      MaxPyramid::GroupMaxima(ends + from, to - from, maxima.data() + from / MaxPyramid::kFanOut);
    }
  }
  if (lane.ordered && summarised) lane.ends.BuildFromMaxima(std::move(maxima));
}

void IndexLanes(TrackRows& rows) {
  std::vector<Lane>& lanes = rows.lanes;
  const auto indexFrom = [&rows, &lanes](size_t first, size_t last) {
    for (size_t i = first; i < last; ++i) IndexLane(rows.blocks[lanes[i].block], lanes[i]);
  };
  const size_t workers = std::min<size_t>(std::thread::hardware_concurrency(), 4);
  if (rows.rowCount < kSharedIndexRows || workers < 2 || lanes.size() < 2) {
    return indexFrom(0, lanes.size());
  }
  // Each other thread takes a run of lanes holding about an equal share of the rows; this one
  // takes the last run, and also any run no thread could be started for. A failure is rethrown
  // once every thread has ended.
  std::vector<std::future<void>> others;
  size_t first = 0;
  size_t rowsTaken = 0;
  for (size_t worker = 0; worker + 1 < workers; ++worker) {
    const size_t share = rows.rowCount / workers * (worker + 1);
    size_t last = first;
    while (last < lanes.size() && rowsTaken < share) {
      rowsTaken += lanes[last].end - lanes[last].begin;
      ++last;
    }
    try {
      others.push_back(std::async(std::launch::async, indexFrom, first, last));
    } catch (const std::system_error&) {
      indexFrom(first, last);
    }
    first = last;
  }
  indexFrom(first, lanes.size());
  for (std::future<void>& other : others) other.get();
}

namespace {

void CopyOffset(const RowBlock& from, size_t at, RowBlock& to, size_t place, size_t capacity) {
  to.offsets[place] = from.offsets[at];
  if (!from.offsetHighs) return;
  // Rows of blocks without high bits may land anywhere: zero them all first (files past 4 GB).
  if (!to.offsetHighs) {
    to.offsetHighs = LargeArray<uint8_t>(capacity, large_array::Pages::Small);
    std::fill_n(to.offsetHighs.get(), capacity, uint8_t{0});
  }
  to.offsetHighs[place] = from.offsetHighs[at];
}

}  // namespace

TrackRowsBuilder::TrackRowsBuilder(TrackKind kind, int chromosomeCount, size_t rowCapacity,
                                   size_t unknownCap)
    : fRows(std::make_shared<TrackRows>()),
      fChromosomeCount(chromosomeCount),
      fUnknownCap(unknownCap),
      fStrokes(kind == TrackKind::Graph),
      fCapacity(std::max<size_t>(rowCapacity, 16)) {
  fRows->kind = kind;
  const size_t blocks = fStrokes ? kStrayBlock + 1 : 1;
  // A graph's heights each have a block, and most heights are rare: none of them takes a whole
  // huge page before it has filled 2 MB.
  const large_array::Pages pages =
      fStrokes ? large_array::Pages::HugePastFirst : large_array::Pages::Huge;
  for (size_t block = 0; block < blocks; ++block) fBlocks.emplace_back(fCapacity, pages);
  if (fStrokes) fLevels = LargeArray<uint8_t>(fCapacity);
  const size_t slots = fStrokes ? kStrokeLevels : 1;
  fSlotCounts.assign((static_cast<size_t>(chromosomeCount) + 1) * slots, 0);
}

void TrackRowsBuilder::Grow() {
  const size_t capacity = fCapacity * 2;
  for (RowBlock& block : fBlocks) {
    Enlarge(block.starts, block.count, capacity);
    Enlarge(block.ends, block.count, capacity);
    Enlarge(block.offsets, block.count, capacity);
    Enlarge(block.offsetHighs, block.count, capacity);
    Enlarge(block.colours, block.count, capacity);
  }
  Enlarge(fLevels, fCount, capacity);
  fCapacity = capacity;
}

void TrackRowsBuilder::SpanColour(ColorValue colour) {
  RowBlock& block = fBlocks[0];
  if (!fAnyColour) {
    fAnyColour = true;
    fRows->colour = colour;
    return;
  }
  if (!block.colours) {
    block.colours = LargeArray<ColorValue>(fCapacity);
    std::fill_n(block.colours.get(), block.count, fRows->colour);
  }
  block.colours[block.count] = colour;
}

void TrackRowsBuilder::OffsetHigh(RowBlock& block, uint64_t offset) {
  if (!block.offsetHighs) {
    block.offsetHighs = LargeArray<uint8_t>(fCapacity, large_array::Pages::Small);
    std::fill_n(block.offsetHighs.get(), block.count, uint8_t{0});
  }
  // A track file of a terabyte is no track file.
  block.offsetHighs[block.count] = static_cast<uint8_t>(std::min<uint64_t>(offset >> 32, 255));
}

void TrackRowsBuilder::AddStroke(int n, int32_t start, int32_t end, int64_t height, bool black,
                                 uint64_t offset) {
  if (fCount == fCapacity) Grow();
  const bool inRow = height >= 0 && height < kStrokeLevels;
  const size_t level = inRow ? static_cast<size_t>(height) : kStrayBlock;
  RowBlock& block = fBlocks[level];
  if (inRow) {
    ++fSlotCounts[static_cast<size_t>(n) * kStrokeLevels + level];
  } else {
    fStrayHeights.push_back(static_cast<int32_t>(height));
  }
  if (black && !block.colours) {
    block.colours = LargeArray<ColorValue>(fCapacity);
    std::fill_n(block.colours.get(), block.count, fRows->colour);
  }
  if (block.colours) block.colours[block.count] = black ? kColorBlack : fRows->colour;
  fLevels[fCount] = static_cast<uint8_t>(level | (black ? kBlackBit : 0));
  Append(block, start, end, offset);
  // Slots are counted above; Count only keeps the runs and the total.
  if (fRuns.empty() || fRuns.back().chromosome != n) fRuns.push_back(Run{n, 0});
  ++fRuns.back().count;
  ++fCount;
}

void TrackRowsBuilder::AddUnknown(std::string_view row) {
  if (fRows->unknownRows.size() < fUnknownCap) fRows->unknownRows.emplace_back(row);
  ++fRows->unknownCount;
}

void TrackRowsBuilder::SetGraphRange(Number minimum, Number maximum) {
  fRows->graphMin = minimum;
  fRows->graphMax = maximum;
}

size_t TrackRowsBuilder::BlockOf(size_t row) const {
  return fStrokes ? static_cast<size_t>(fLevels[row] & ~kBlackBit) : 0;
}

std::shared_ptr<TrackRows> TrackRowsBuilder::Finish() {
  TrackRows& rows = *fRows;
  rows.rowCount = fCount;
  if (!fStrayHeights.empty()) {
    FinishInFileOrder();
  } else if (!FinishInPlace()) {
    FinishRegrouped();
  }
  IndexLanes(rows);
  fRuns.clear();
  fBlocks.clear();
  return std::move(fRows);
}

void TrackRowsBuilder::FinishInFileOrder() {
  TrackRows& rows = *fRows;
  rows.inFileOrder = true;
  RowBlock& order = rows.blocks.emplace_back(fCount);
  order.count = fCount;
  rows.fileOrderChromosomes = LargeArray<int32_t>(fCount);
  rows.fileOrderHeights = LargeArray<int32_t>(fCount);
  std::vector<size_t> next(fBlocks.size(), 0);
  size_t row = 0;
  size_t stray = 0;
  for (const Run& run : fRuns) {
    for (size_t i = 0; i < run.count; ++i, ++row) {
      const size_t level = BlockOf(row);
      const RowBlock& from = fBlocks[level];
      const size_t at = next[level]++;
      order.starts[row] = from.starts[at];
      order.ends[row] = from.ends[at];
      CopyOffset(from, at, order, row, fCount);
      if (from.colours) {
        if (!order.colours) {
          order.colours = LargeArray<ColorValue>(fCount);
          std::fill_n(order.colours.get(), row, rows.colour);
        }
      }
      if (order.colours) order.colours[row] = from.colours ? from.colours[at] : rows.colour;
      rows.fileOrderChromosomes[row] = run.chromosome;
      rows.fileOrderHeights[row] =
          level == kStrayBlock ? fStrayHeights[stray++] : static_cast<int32_t>(level);
    }
  }
}

bool TrackRowsBuilder::FinishInPlace() {
  std::vector<bool> seen(static_cast<size_t>(fChromosomeCount) + 1, false);
  for (const Run& run : fRuns) {
    if (seen[static_cast<size_t>(run.chromosome)]) return false;
    seen[static_cast<size_t>(run.chromosome)] = true;
  }
  // Every chromosome comes in one run: in each block its rows lie together, in file order.
  TrackRows& rows = *fRows;
  const size_t levels = fStrokes ? kStrokeLevels : 1;
  std::vector<std::vector<std::pair<size_t, size_t>>> spans(
      static_cast<size_t>(fChromosomeCount) + 1,
      std::vector<std::pair<size_t, size_t>>(levels, {0, 0}));
  std::vector<size_t> next(levels, 0);
  for (const Run& run : fRuns) {
    for (size_t level = 0; level < levels; ++level) {
      const size_t count = fSlotCounts[static_cast<size_t>(run.chromosome) * levels + level];
      spans[static_cast<size_t>(run.chromosome)][level] = {next[level], next[level] + count};
      next[level] += count;
    }
  }
  rows.laneStart.assign(static_cast<size_t>(fChromosomeCount) + 2, 0);
  for (int n = 0; n <= fChromosomeCount; ++n) {
    rows.laneStart[static_cast<size_t>(n)] = static_cast<uint32_t>(rows.lanes.size());
    for (size_t level = 0; level < levels; ++level) {
      const auto [begin, end] = spans[static_cast<size_t>(n)][level];
      if (begin == end) continue;
      Lane lane;
      lane.chromosome = n;
      lane.level = static_cast<int>(level);
      lane.block = level;
      lane.begin = begin;
      lane.end = end;
      rows.lanes.push_back(std::move(lane));
    }
  }
  rows.laneStart.back() = static_cast<uint32_t>(rows.lanes.size());
  for (size_t level = 0; level < levels; ++level) rows.blocks.push_back(std::move(fBlocks[level]));
  return true;
}

void TrackRowsBuilder::FinishRegrouped() {
  TrackRows& rows = *fRows;
  const size_t levels = fStrokes ? kStrokeLevels : 1;
  // Lay the lanes out by chromosome, then level; the slot counts become each slot's next row.
  rows.laneStart.assign(static_cast<size_t>(fChromosomeCount) + 2, 0);
  size_t offset = 0;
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

  RowBlock& to = rows.blocks.emplace_back(fCount);
  to.count = fCount;
  const bool colours = std::any_of(fBlocks.begin(), fBlocks.end(),
                                   [](const RowBlock& block) { return bool(block.colours); });
  if (colours) to.colours = LargeArray<ColorValue>(fCount);
  std::vector<size_t> next(fBlocks.size(), 0);
  std::vector<size_t> released(fBlocks.size(), 0);
  size_t row = 0;
  for (const Run& run : fRuns) {
    const size_t base = static_cast<size_t>(run.chromosome) * levels;
    for (size_t i = 0; i < run.count; ++i, ++row) {
      const size_t level = BlockOf(row);
      RowBlock& from = fBlocks[level];
      const size_t at = next[level]++;
      const size_t place = fSlotCounts[base + level]++;
      to.starts[place] = from.starts[at];
      to.ends[place] = from.ends[at];
      CopyOffset(from, at, to, place, fCount);
      if (colours) to.colours[place] = from.colours ? from.colours[at] : rows.colour;
      // Each block is read in order: what lies behind is read for good.
      if (at - released[level] >= kReleaseRows) {
        from.starts.Release(released[level], at);
        from.ends.Release(released[level], at);
        from.offsets.Release(released[level], at);
        from.offsetHighs.Release(released[level], at);
        from.colours.Release(released[level], at);
        released[level] = at;
      }
    }
  }
}

}  // namespace strandelia
