#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "map/TrackPainter.h"
#include "tracks/RowsOverlapping.h"
#include "tracks/TrackKinds.h"

namespace strandelia {

// How a track lays out rows that overlap: over each other in one row of the band (as drawn
// always), or spread into lanes, tall enough for a label or thin.
enum class TrackMode { Collapsed, Expanded, Squished };

// The modes as menus and commands name them.
struct TrackModeName {
  TrackMode mode;
  const char* caption;  // "Collapsed"
  const char* word;     // "collapsed"
};
inline constexpr TrackModeName kTrackModes[] = {
    {TrackMode::Collapsed, "Collapsed", "collapsed"},
    {TrackMode::Expanded, "Expanded", "expanded"},
    {TrackMode::Squished, "Squished", "squished"},
};
// Whether rows of a kind can be spread: a graph's strokes form one curve.
bool Spreads(TrackKind kind);

constexpr int kExpandedLaneHeight = kRowHeight;
constexpr int kSquishedLaneHeight = 5;
// Lanes a band gives one track at most; rows that find no lane below are drawn in the last one.
constexpr int kMostLanes = 30;
// A band with more rows in view than this keeps its track collapsed there: packing so many would
// cost a redraw seconds, and no one reads them apart at such a zoom.
constexpr size_t kMostSpreadRows = 10000;

// A row's lane in its band.
struct LanePlace {
  RowRef ref;
  int lane = 0;
};

// One band's rows in view, each with its lane: lane by lane, as they are drawn; each lane's rows
// in order of their starts, and a crowded last lane's in file order.
struct BandLanes {
  std::vector<LanePlace> rows;
  // Where each lane's rows begin in rows, and one past the last lane's.
  std::vector<size_t> laneStarts;
  int lanes = 1;
  // Rows that found no lane below the last and were put into it.
  size_t crowded = 0;
};

// The lanes of one track in one drawing.
class TrackLanes {
 public:
  TrackLanes(TrackMode mode, int chromosomes);

  TrackMode Mode() const { return fMode; }
  int LaneHeight() const;
  // The lanes of band n; null where the band keeps the track collapsed (too many rows in view).
  const BandLanes* Band(int n) const;
  // Lanes per band, index 0 unused, as the layout takes them.
  std::vector<int> LaneCounts() const;
  // The bands whose rows in view were too many to spread.
  int CollapsedBands() const;

  void SetBand(int n, BandLanes lanes);

 private:
  TrackMode fMode;
  std::vector<std::optional<BandLanes>> fBands;
};

// The lanes of a track's rows in the view geometry gives, packed left to right in the columns
// the rows cover: a row takes the first lane whose last row ends at least a column before it.
// Null for a collapsed track, a track of strokes, or a geometry of no scale.
std::shared_ptr<const TrackLanes> PackLanes(const TrackRows& rows, TrackMode mode,
                                            const DrawGeometry& geometry, int chromosomes,
                                            bool widened);

}  // namespace strandelia
