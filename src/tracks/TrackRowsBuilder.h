#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tracks/TrackRows.h"

namespace strandelia {

// Collects a track's rows while the file is read, then groups them into lanes. Rows go straight
// into blocks reserved for as many rows as the file could hold (memory is only taken as rows
// arrive): span rows into one block, graph strokes into a block per height, so that a file
// whose chromosomes each come in one run needs no regrouping. Any other file is regrouped while
// the blocks it is read from are given back.
// Whether the lane's rows can be drawn column by column, and its pyramid of ends if so.
void IndexLane(const RowBlock& block, Lane& lane);

// IndexLane for every lane of the rows; a track of millions of rows has its lanes shared out
// among the processor's cores.
void IndexLanes(TrackRows& rows);

class TrackRowsBuilder {
 public:
  // Graph strokes of heights 0 .. kStrokeLevels - 1 stay inside their own row.
  static constexpr int kStrokeLevels = 20;

  // chromosomeCount bounds the chromosome numbers given; rowCapacity is at least the number of
  // rows to come; unknownCap is how many unknown rows' texts are worth keeping (the diagnostic
  // buffer takes no more).
  TrackRowsBuilder(TrackKind kind, int chromosomeCount, size_t rowCapacity, size_t unknownCap);

  // offset: where the row's line starts in the file.
  void AddSpan(int n, int32_t start, int32_t end, ColorValue colour, uint64_t offset) {
    if (fCount == fCapacity) Grow();
    RowBlock& block = fBlocks[0];
    if (block.colours || !fAnyColour || colour != fRows->colour) SpanColour(colour);
    Append(block, start, end, offset);
    Count(n, static_cast<size_t>(n));
  }
  // A graph stroke height pixel rows above its row's lowest one; black when its value was cut
  // to the maximum. The colour of the others must be set first.
  void AddStroke(int n, int32_t start, int32_t end, int64_t height, bool black, uint64_t offset);
  void AddUnknown(std::string_view row);
  void SetColourError(std::string message) {
    fRows->colourError = std::move(message);
    LeaveRowOut();
  }
  // A row on a chromosome of the map that is not kept, or a header line after the rows.
  void LeaveRowOut() { fRows->keepsEveryRow = false; }
  // The colour of every graph stroke that is not black.
  void SetColour(ColorValue colour) { fRows->colour = colour; }
  void SetGraphRange(Number minimum, Number maximum);
  void SetSource(const FileIdentity& source) { fRows->source = source; }
  void SetReading(bool offsetsKnown, bool windows1252) {
    fRows->offsetsKnown = offsetsKnown;
    fRows->windows1252 = windows1252;
  }
  void SetColumns(RowColumns columns) { fRows->columns = std::move(columns); }

  std::shared_ptr<TrackRows> Finish();

 private:
  struct Run {
    int chromosome;
    size_t count;
  };
  // Stroke blocks: one per level, then the strokes that leave their row.
  static constexpr size_t kStrayBlock = kStrokeLevels;

  void Append(RowBlock& block, int32_t start, int32_t end, uint64_t offset) {
    block.starts[block.count] = start;
    block.ends[block.count] = end;
    block.offsets[block.count] = static_cast<uint32_t>(offset);
    if (offset >> 32 != 0 || block.offsetHighs) OffsetHigh(block, offset);
    ++block.count;
  }
  void OffsetHigh(RowBlock& block, uint64_t offset);
  void Count(int n, size_t slot) {
    if (fRuns.empty() || fRuns.back().chromosome != n) fRuns.push_back(Run{n, 0});
    ++fRuns.back().count;
    ++fSlotCounts[slot];
    ++fCount;
  }
  void SpanColour(ColorValue colour);
  void Grow();
  // The block a row in file order lies in: for strokes, its level byte says.
  size_t BlockOf(size_t row) const;
  void FinishInFileOrder();
  // Lanes in place, when every chromosome's rows come in one run and need no regrouping.
  bool FinishInPlace();
  void FinishRegrouped();

  std::shared_ptr<TrackRows> fRows;
  int fChromosomeCount;
  size_t fUnknownCap;
  bool fStrokes;
  size_t fCapacity;
  size_t fCount = 0;
  std::vector<RowBlock> fBlocks;
  // Strokes: a byte per row in file order, its level (or kStrayBlock) and the black bit.
  LargeArray<uint8_t> fLevels;
  std::vector<int32_t> fStrayHeights;
  bool fAnyColour = false;
  std::vector<Run> fRuns;
  // Rows per lane slot: per chromosome for spans, per chromosome and level for strokes.
  std::vector<size_t> fSlotCounts;
};

}  // namespace strandelia
