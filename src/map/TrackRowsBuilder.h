#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "map/TrackRows.h"

namespace strandelia {

// Collects a track's rows in file order while the file is read, then groups them into lanes.
// Rows wait in blocks that are released as they are grouped, so the rows are held about once.
class TrackRowsBuilder {
 public:
  // Graph strokes of heights 0 .. kStrokeLevels - 1 stay inside their own row.
  static constexpr int kStrokeLevels = 20;

  // chromosomeCount bounds the chromosome numbers given; unknownCap is how many unknown rows'
  // texts are worth keeping (the diagnostic buffer takes no more).
  TrackRowsBuilder(TrackKind kind, int chromosomeCount, size_t unknownCap);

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
  struct Row {
    int32_t start;
    int32_t end;
    uint32_t attribute;  // colour of a span; height and black bit of a stroke
  };
  struct Run {
    int chromosome;
    size_t count;
  };
  static constexpr size_t kBlockRows = size_t{1} << 16;

  void Add(int n, int32_t start, int32_t end, uint32_t attribute, size_t lane);
  void FinishInFileOrder();
  void FinishLanes();
  // The attribute's lane slot within its chromosome.
  size_t LevelOf(uint32_t attribute) const;

  std::shared_ptr<TrackRows> fRows;
  int fChromosomeCount;
  size_t fUnknownCap;
  bool fStrokes;
  std::vector<std::unique_ptr<Row[]>> fBlocks;
  size_t fCount = 0;
  std::vector<Run> fRuns;
  // Rows per lane slot: per chromosome for spans, per chromosome and level for strokes.
  std::vector<size_t> fSlotCounts;
  bool fUniform = true;
  uint32_t fFirstAttribute = 0;
  bool fAnyBlack = false;
  bool fStray = false;
};

}  // namespace strandelia
