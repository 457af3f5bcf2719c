#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "map/TrackRows.h"

namespace strandelia {

// Collects a track's rows in file order while the file is read, then groups them into lanes.
// Rows go straight into arrays reserved for as many rows as the file could hold (memory is
// only taken as rows arrive); a file whose chromosomes each come in one run keeps them where
// they are, any other is regrouped while the arrays it is read from are given back.
class TrackRowsBuilder {
 public:
  // Graph strokes of heights 0 .. kStrokeLevels - 1 stay inside their own row.
  static constexpr int kStrokeLevels = 20;

  // chromosomeCount bounds the chromosome numbers given; rowCapacity is at least the number of
  // rows to come; unknownCap is how many unknown rows' texts are worth keeping (the diagnostic
  // buffer takes no more).
  TrackRowsBuilder(TrackKind kind, int chromosomeCount, size_t rowCapacity, size_t unknownCap);

  void AddSpan(int n, int32_t start, int32_t end, ColorValue colour);
  // A graph stroke height pixel rows above its row's lowest one; black when its value was cut
  // to the maximum.
  void AddStroke(int n, int32_t start, int32_t end, int64_t height, bool black);
  void AddUnknown(std::string_view row);
  void SetColourError(std::string message) { fRows->colourError = std::move(message); }
  // The colour of every graph stroke that is not black.
  void SetColour(ColorValue colour) { fRows->colour = colour; }
  void SetGraphRange(Number minimum, Number maximum);
  void SetSource(const FileIdentity& source) { fRows->source = source; }

  std::shared_ptr<TrackRows> Finish();

 private:
  struct Run {
    int chromosome;
    size_t begin;
    size_t count;
  };
  // A stroke's level byte: its height, or kStray for one below its row; the top bit for black.
  static constexpr uint8_t kBlackBit = 0x80;
  static constexpr uint8_t kStray = 0x7F;

  // The caller has made room for the row.
  void Add(int n, int32_t start, int32_t end) {
    fStarts[fCount] = start;
    fEnds[fCount] = end;
    if (fRuns.empty() || fRuns.back().chromosome != n) fRuns.push_back(Run{n, fCount, 0});
    ++fRuns.back().count;
    ++fCount;
  }
  void SpanColour(ColorValue colour);
  void Grow();
  void FinishInFileOrder();
  // Lanes in place, when every chromosome's rows come in one run and need no regrouping.
  bool FinishInPlace();
  void FinishRegrouped();
  size_t SlotOf(size_t row, int chromosome) const;

  std::shared_ptr<TrackRows> fRows;
  int fChromosomeCount;
  size_t fUnknownCap;
  bool fStrokes;
  size_t fCapacity;
  size_t fCount = 0;
  LargeArray<int32_t> fStarts;
  LargeArray<int32_t> fEnds;
  // Spans: the colour of every row once two differ. Strokes: the level bytes.
  LargeArray<ColorValue> fColours;
  LargeArray<uint8_t> fLevels;
  bool fAnyColour = false;
  ColorValue fFirstColour = 0;
  bool fAnyBlack = false;
  std::vector<std::pair<size_t, int32_t>> fStrayHeights;
  std::vector<Run> fRuns;
  // Rows per lane slot: per chromosome for spans, per chromosome and level for strokes.
  std::vector<size_t> fSlotCounts;
};

}  // namespace strandelia
