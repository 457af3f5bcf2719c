#include "map/TrackLanes.h"

#include <algorithm>

namespace strandelia {

bool Spreads(TrackKind kind) {
  return kind != TrackKind::Graph;
}

TrackLanes::TrackLanes(TrackMode mode, int chromosomes)
    : fMode(mode), fBands(static_cast<size_t>(std::max(chromosomes, 0)) + 1) {}

int TrackLanes::LaneHeight() const {
  return fMode == TrackMode::Squished ? kSquishedLaneHeight : kExpandedLaneHeight;
}

const BandLanes* TrackLanes::Band(int n) const {
  if (n < 1 || static_cast<size_t>(n) >= fBands.size() || !fBands[static_cast<size_t>(n)]) {
    return nullptr;
  }
  return &*fBands[static_cast<size_t>(n)];
}

std::vector<int> TrackLanes::LaneCounts() const {
  std::vector<int> counts(fBands.size(), 1);
  for (size_t n = 1; n < fBands.size(); ++n) {
    if (fBands[n]) counts[n] = fBands[n]->lanes;
  }
  return counts;
}

int TrackLanes::CollapsedBands() const {
  int count = 0;
  for (size_t n = 1; n < fBands.size(); ++n) count += fBands[n] ? 0 : 1;
  return count;
}

void TrackLanes::SetBand(int n, BandLanes lanes) {
  if (n >= 1 && static_cast<size_t>(n) < fBands.size()) {
    fBands[static_cast<size_t>(n)] = std::move(lanes);
  }
}

namespace {

// Puts the rows lane by lane, keeping the order of their starts within a lane, by counting: the
// rows of a lane never share a column, so only a crowded last lane is put in file order, where
// its rows overlap as a collapsed row draws them.
void GroupByLane(BandLanes& band) {
  band.laneStarts.assign(static_cast<size_t>(band.lanes) + 1, 0);
  for (const LanePlace& place : band.rows) ++band.laneStarts[static_cast<size_t>(place.lane) + 1];
  for (size_t lane = 1; lane < band.laneStarts.size(); ++lane) {
    band.laneStarts[lane] += band.laneStarts[lane - 1];
  }
  std::vector<LanePlace> grouped(band.rows.size());
  std::vector<size_t> next(band.laneStarts.begin(), band.laneStarts.end() - 1);
  for (const LanePlace& place : band.rows) grouped[next[static_cast<size_t>(place.lane)]++] = place;
  band.rows = std::move(grouped);
  if (band.crowded > 0) {
    std::sort(band.rows.begin() +
                  static_cast<std::ptrdiff_t>(band.laneStarts[band.laneStarts.size() - 2]),
              band.rows.end(), [](const LanePlace& a, const LanePlace& b) {
                return a.ref.block != b.ref.block ? a.ref.block < b.ref.block
                                                  : a.ref.row < b.ref.row;
              });
  }
}

// Packs the rows of one band, found in order of their starts.
BandLanes PackBand(const TrackRows& rows, const std::vector<RowRef>& found,
                   const DrawGeometry& geometry, int widening) {
  BandLanes band;
  // The last column each lane covers so far, and the least of them: a row that starts no
  // further right is crowded without a look at every lane.
  std::vector<int64_t> laneEnds;
  int64_t leastEnd = 0;
  for (const RowRef& ref : found) {
    const RowBlock& block = rows.blocks[ref.block];
    int64_t from;
    int64_t to;
    if (!SpanColumns(block.starts[ref.row], block.ends[ref.row], geometry, widening, from, to)) {
      continue;
    }
    size_t lane = laneEnds.size();
    const bool full = laneEnds.size() == static_cast<size_t>(kMostLanes);
    if (!full || leastEnd + 1 < from) {
      lane = 0;
      while (lane < laneEnds.size() && laneEnds[lane] + 1 >= from) ++lane;
    }
    bool leastMoved = false;
    if (lane == laneEnds.size()) {
      if (full) {
        lane = laneEnds.size() - 1;
        ++band.crowded;
      } else {
        laneEnds.push_back(to);
        leastMoved = laneEnds.size() == static_cast<size_t>(kMostLanes);
      }
    }
    // Only a lane that ended least can move the least end.
    leastMoved = leastMoved || (full && laneEnds[lane] == leastEnd && to > leastEnd);
    laneEnds[lane] = std::max(laneEnds[lane], to);
    if (leastMoved) leastEnd = *std::min_element(laneEnds.begin(), laneEnds.end());
    band.rows.push_back({ref, static_cast<int>(lane)});
  }
  band.lanes = std::max<int>(1, static_cast<int>(laneEnds.size()));
  GroupByLane(band);
  return band;
}

}  // namespace

std::shared_ptr<const TrackLanes> PackLanes(const TrackRows& rows, TrackMode mode,
                                            const DrawGeometry& geometry, int chromosomes,
                                            bool widened) {
  if (mode == TrackMode::Collapsed || !Spreads(rows.kind) || rows.inFileOrder ||
      !ShowsNucleotides(geometry)) {
    return nullptr;
  }
  auto lanes = std::make_shared<TrackLanes>(mode, chromosomes);
  for (int n = 1; n <= chromosomes; ++n) {
    // Taken as found: a band of too many rows is known without ordering them.
    OverlappingRows found =
        RowsOverlapping(rows, n, geometry.first, geometry.last, kMostSpreadRows, RowOrder::AsFound);
    if (found.more) continue;
    const auto byStart = [&rows](const RowRef& a, const RowRef& b) {
      const int32_t aStart = rows.blocks[a.block].starts[a.row];
      const int32_t bStart = rows.blocks[b.block].starts[b.row];
      if (aStart != bStart) return aStart < bStart;
      return a.block != b.block ? a.block < b.block : a.row < b.row;
    };
    // An ordered lane gives its rows last first.
    if (std::is_sorted(found.rows.rbegin(), found.rows.rend(), byStart)) {
      std::reverse(found.rows.begin(), found.rows.end());
    } else {
      std::sort(found.rows.begin(), found.rows.end(), byStart);
    }
    lanes->SetBand(n, PackBand(rows, found.rows, geometry, widened ? kWidening : 0));
  }
  return lanes;
}

}  // namespace strandelia
