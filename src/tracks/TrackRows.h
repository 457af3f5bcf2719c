#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/NumberText.h"
#include "system/FileIo.h"
#include "system/LargeArray.h"
#include "tracks/Colours.h"
#include "tracks/MaxPyramid.h"
#include "tracks/TrackFile.h"

namespace strandelia {

// Rows of a track side by side: starts, ends, where each row's line starts in the file (so that
// its text can be read again without being kept) and, unless every row has the track's colour,
// the colour of each. Arrays of the block's capacity, allocated without being filled first:
// memory is taken only for the rows written. Offsets past 4 GB keep their high bits apart.
struct RowBlock {
  LargeArray<int32_t> starts;
  LargeArray<int32_t> ends;
  LargeArray<uint32_t> offsets;
  LargeArray<uint8_t> offsetHighs;
  LargeArray<ColorValue> colours;
  size_t count = 0;

  RowBlock() = default;
  // Offsets are read only for the few rows the map names: small pages, so that the blocks of
  // a graph's rarer heights do not each take whole huge pages for them.
  explicit RowBlock(size_t capacity, large_array::Pages pages = large_array::Pages::Huge)
      : starts(capacity, pages),
        ends(capacity, pages),
        offsets(capacity, large_array::Pages::Small) {}

  uint64_t OffsetOf(size_t row) const {
    const uint64_t high = offsetHighs ? uint64_t{offsetHighs[row]} << 32 : 0;
    return high | offsets[row];
  }
};

// What the header lines say of a track's rows beyond drawing them: the names of its columns
// (a header line starting "chromosome TAB start TAB end"), and a freq track's thresholds.
struct RowColumns {
  std::vector<std::string> names;
  std::vector<Number> thresholds;
};

// Rows of a track that compete for the same pixels: one chromosome's rows of a span track, or
// one chromosome's graph strokes of one height. They keep their file order, so the last one
// drawn over a pixel is the last of them that covers it.
struct Lane {
  int chromosome = 0;
  // Graph strokes: pixel rows above the lowest pixel row of the track's row. 0 for spans.
  int level = 0;
  // Rows [begin, end) of the track's block.
  size_t block = 0;
  size_t begin = 0;
  size_t end = 0;
  // Starts never decrease and no row ends before it starts: the lane can be drawn column by
  // column through its pyramid of ends.
  bool ordered = true;
  MaxPyramid ends;
};

// One track file as the map draws it: its rows without their text, grouped into lanes, and
// what drawing the file also does (diagnostic entries, a colour error). Built once per file
// version by the track parser; immutable afterwards and shared by the pictures that show it.
struct TrackRows {
  TrackKind kind = TrackKind::Posn;
  // The version of the file the rows were read from.
  FileIdentity source;

  size_t rowCount = 0;
  std::vector<RowBlock> blocks;
  ColorValue colour = kColorBlack;
  // Ordered by chromosome, then level; laneStart[n] is the first lane of chromosome n.
  std::vector<Lane> lanes;
  std::vector<uint32_t> laneStart;

  // Graph strokes below their own row land in other rows and bands, where file order decides
  // between them and every other stroke; such a track keeps its rows in file order in block 0,
  // with their chromosomes and heights, and is drawn row by row.
  bool inFileOrder = false;
  LargeArray<int32_t> fileOrderChromosomes;
  LargeArray<int32_t> fileOrderHeights;

  // Diagnostic entries of every redraw that places rows, in file order: the rows as read (at
  // most as many as the diagnostic buffer could take) and how many there were in all.
  std::vector<std::string> unknownRows;
  int64_t unknownCount = 0;
  // Raised after the rows above are drawn, ending the redraw.
  std::optional<std::string> colourError;

  // The value range a graph track is drawn with.
  Number graphMin = 0;
  Number graphMax = 0;

  // Rows' texts can be read again at their offsets: not for UTF-16 files, decoded whole.
  bool offsetsKnown = true;
  bool windows1252 = false;
  // Every row a region could list is kept: no data row on a chromosome of the map was left out
  // (a colour of none, a graph value without a height, rows after a colour error), no header
  // line follows a data row and no row of another chromosome has a blank in its id. Only then
  // do the rows answer a region as reading the file would.
  bool keepsEveryRow = true;
  RowColumns columns;

  ColorValue ColourOf(const RowBlock& block, size_t row) const {
    return block.colours ? block.colours[row] : colour;
  }
  // Lanes of chromosome n as [first, last).
  std::pair<size_t, size_t> LanesOf(int n) const;
  size_t MemoryBytes() const;
};

}  // namespace strandelia
