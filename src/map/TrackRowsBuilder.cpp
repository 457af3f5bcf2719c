#include "map/TrackRowsBuilder.h"

#include <algorithm>

namespace strandelia {
namespace {

constexpr uint32_t kBlackBit = 0x80000000u;
// Lanes smaller than this are drawn row by row: a pyramid would not pay for itself.
constexpr size_t kPyramidRows = 64;

uint32_t PackStroke(int64_t height, bool black) {
  return (black ? kBlackBit : 0) | (static_cast<uint32_t>(height) & ~kBlackBit);
}

int32_t HeightOf(uint32_t attribute) {
  return static_cast<int32_t>(attribute << 1) >> 1;
}

}  // namespace

TrackRowsBuilder::TrackRowsBuilder(TrackKind kind, int chromosomeCount, size_t unknownCap)
    : fRows(std::make_shared<TrackRows>()),
      fChromosomeCount(chromosomeCount),
      fUnknownCap(unknownCap),
      fStrokes(kind == TrackKind::Graph) {
  fRows->kind = kind;
  const size_t slots = fStrokes ? kStrokeLevels : 1;
  fSlotCounts.assign((static_cast<size_t>(chromosomeCount) + 1) * slots, 0);
}

void TrackRowsBuilder::Add(int n, int32_t start, int32_t end, uint32_t attribute, size_t slot) {
  if (fCount % kBlockRows == 0)
    fBlocks.push_back(std::make_unique_for_overwrite<Row[]>(kBlockRows));
  fBlocks.back()[fCount % kBlockRows] = Row{start, end, attribute};
  if (fCount == 0) fFirstAttribute = attribute;
  fUniform = fUniform && attribute == fFirstAttribute;
  ++fCount;
  if (fRuns.empty() || fRuns.back().chromosome != n) fRuns.push_back(Run{n, 0});
  ++fRuns.back().count;
  ++fSlotCounts[slot];
}

void TrackRowsBuilder::AddSpan(int n, int32_t start, int32_t end, ColorValue colour) {
  Add(n, start, end, colour, static_cast<size_t>(n));
}

void TrackRowsBuilder::AddStroke(int n, int32_t start, int32_t end, int64_t height, bool black) {
  fAnyBlack = fAnyBlack || black;
  const bool inRow = height >= 0 && height < kStrokeLevels;
  fStray = fStray || !inRow;
  const size_t slot = static_cast<size_t>(n) * kStrokeLevels + (inRow ? height : 0);
  Add(n, start, end, PackStroke(height, black), slot);
}

void TrackRowsBuilder::AddUnknown(std::string_view row) {
  if (fRows->unknownRows.size() < fUnknownCap) fRows->unknownRows.emplace_back(row);
  ++fRows->unknownCount;
}

void TrackRowsBuilder::SetGraphRange(Number minimum, Number maximum) {
  fRows->graphMin = minimum;
  fRows->graphMax = maximum;
}

size_t TrackRowsBuilder::LevelOf(uint32_t attribute) const {
  return fStrokes ? static_cast<size_t>(HeightOf(attribute)) : 0;
}

std::shared_ptr<TrackRows> TrackRowsBuilder::Finish() {
  TrackRows& rows = *fRows;
  rows.rowCount = fCount;
  rows.starts = std::make_unique_for_overwrite<int32_t[]>(fCount);
  rows.ends = std::make_unique_for_overwrite<int32_t[]>(fCount);
  const bool perRowColour = fStrokes ? fAnyBlack : !fUniform;
  if (perRowColour) rows.colours = std::make_unique_for_overwrite<ColorValue[]>(fCount);
  if (!fStrokes && fCount > 0) rows.colour = fFirstAttribute;
  if (fStray) {
    FinishInFileOrder();
  } else {
    FinishLanes();
  }
  fBlocks.clear();
  fRuns.clear();
  return std::move(fRows);
}

void TrackRowsBuilder::FinishInFileOrder() {
  TrackRows& rows = *fRows;
  rows.inFileOrder = true;
  rows.fileOrderChromosomes = std::make_unique_for_overwrite<int32_t[]>(fCount);
  rows.fileOrderHeights = std::make_unique_for_overwrite<int32_t[]>(fCount);
  size_t at = 0;
  for (const Run& run : fRuns) {
    for (size_t i = 0; i < run.count; ++i, ++at) {
      const Row& row = fBlocks[at / kBlockRows][at % kBlockRows];
      rows.starts[at] = row.start;
      rows.ends[at] = row.end;
      rows.fileOrderChromosomes[at] = run.chromosome;
      rows.fileOrderHeights[at] = HeightOf(row.attribute);
      if (rows.colours) rows.colours[at] = row.attribute & kBlackBit ? kColorBlack : rows.colour;
      if ((at + 1) % kBlockRows == 0) fBlocks[at / kBlockRows].reset();
    }
  }
}

void TrackRowsBuilder::FinishLanes() {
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

  size_t at = 0;
  for (const Run& run : fRuns) {
    const size_t base = static_cast<size_t>(run.chromosome) * levels;
    for (size_t i = 0; i < run.count; ++i, ++at) {
      const Row& row = fBlocks[at / kBlockRows][at % kBlockRows];
      const size_t to = fSlotCounts[base + LevelOf(row.attribute)]++;
      rows.starts[to] = row.start;
      rows.ends[to] = row.end;
      if (rows.colours) {
        rows.colours[to] = !fStrokes                     ? row.attribute
                           : (row.attribute & kBlackBit) ? kColorBlack
                                                         : rows.colour;
      }
      if ((at + 1) % kBlockRows == 0) fBlocks[at / kBlockRows].reset();
    }
  }

  for (Lane& lane : rows.lanes) {
    const int32_t* starts = rows.starts.get() + lane.begin;
    const int32_t* ends = rows.ends.get() + lane.begin;
    const size_t size = lane.end - lane.begin;
    for (size_t i = 0; i < size && lane.ordered; ++i) {
      lane.ordered = ends[i] >= starts[i] && (i == 0 || starts[i] >= starts[i - 1]);
    }
    if (lane.ordered && size >= kPyramidRows) lane.ends.Build(ends, size);
  }
}

}  // namespace strandelia
