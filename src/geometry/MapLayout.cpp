/*
 * Places the map's bands and display rows, giving the uniform formulas of MapGeometry.h until a
 * row is spread into lanes. SpreadRow gets a writable copy of the shared Spread, records the row's
 * lane height and per-band lane counts, then SumBands rebuilds the running band tops that every
 * other query reads. Queries outside the spread's bands, or on a uniform layout, fall back to the
 * uniform formulas. Copies share one Spread, and a spread replaces it rather than changing it, so
 * earlier copies keep their layout.
 */
#include "geometry/MapLayout.h"

#include <algorithm>

namespace strandelia {

// Negative counts become 0, so vector sizes and loops below never go negative.
MapLayout::MapLayout(int chromosomes, int displayed, int rowHeight)
    : fChromosomes(std::max(chromosomes, 0)),
      fDisplayed(std::max(displayed, 0)),
      fRowHeight(rowHeight) {}

MapLayout::Spread& MapLayout::MutableSpread() {
  // Copies the current spread because fSpread points to const and is shared by copies of the
  // layout; writing in place would change them as well.
  auto spread = fSpread ? std::make_shared<Spread>(*fSpread) : std::make_shared<Spread>();
  if (!fSpread) {
    // A first spread starts every row unspread (lane height 0) with one lane in each band, stored
    // band by band at (n - 1) * displayed + k.
    spread->laneHeights.assign(static_cast<size_t>(fDisplayed), 0);
    spread->lanes.assign(static_cast<size_t>(fChromosomes) * static_cast<size_t>(fDisplayed), 1);
  }
  fSpread = spread;
  return *spread;
}

void MapLayout::SpreadRow(int k, int laneHeight, const std::vector<int>& lanes) {
  // An out-of-range row or a lane height of 0 or less leaves the layout as it was, still uniform
  // if it was.
  if (k < 0 || k >= fDisplayed || laneHeight <= 0) return;
  Spread& spread = MutableSpread();
  spread.laneHeights[static_cast<size_t>(k)] = laneHeight;
  for (int n = 1; n <= fChromosomes; ++n) {
    const int count = static_cast<size_t>(n) < lanes.size() ? lanes[static_cast<size_t>(n)] : 1;
    spread.lanes[static_cast<size_t>(n - 1) * static_cast<size_t>(fDisplayed) +
                 static_cast<size_t>(k)] = std::max(count, 1);
  }
  // Every query reads bandTops, so they are rebuilt after each change.
  SumBands(spread);
}

void MapLayout::SumBands(Spread& spread) const {
  // Index 0 is unused, 1..chromosomes hold band tops and chromosomes + 1 holds the bottom of the
  // last band.
  spread.bandTops.assign(static_cast<size_t>(fChromosomes) + 2, 0);
  int64_t top = fRowHeight;
  for (int n = 1; n <= fChromosomes; ++n) {
    spread.bandTops[static_cast<size_t>(n)] = top;
    for (int k = 0; k < fDisplayed; ++k) {
      const int lane = spread.laneHeights[static_cast<size_t>(k)];
      const int lanes = spread.lanes[static_cast<size_t>(n - 1) * static_cast<size_t>(fDisplayed) +
                                     static_cast<size_t>(k)];
      // A spread row is lanes times its lane height but never below rowHeight: rowHeight 20, lane
      // 8, 2 lanes gives 20; 3 lanes gives 24.
      top += lane == 0 ? fRowHeight : std::max<int64_t>(fRowHeight, int64_t{lane} * lanes);
    }
    // With no displayed rows a band still takes one row, as RowsPerBand has it.
    if (fDisplayed == 0) top += fRowHeight;
  }
  spread.bandTops[static_cast<size_t>(fChromosomes) + 1] = top;
}

int64_t MapLayout::MapHeight() const {
  if (Uniform()) return strandelia::MapHeight(fChromosomes, fDisplayed, fRowHeight);
  // One rowHeight of margin follows the last band, matching the uniform formula's extra rows.
  return fSpread->bandTops.back() + fRowHeight;
}

int64_t MapLayout::BandTop(int n) const {
  if (Uniform() || n < 1 || n > fChromosomes + 1) {
    return strandelia::BandTop(n, fDisplayed, fRowHeight);
  }
  return fSpread->bandTops[static_cast<size_t>(n)];
}

int64_t MapLayout::BandHeight(int n) const {
  if (Uniform() || n < 1 || n > fChromosomes) return strandelia::BandHeight(fDisplayed, fRowHeight);
  return fSpread->bandTops[static_cast<size_t>(n) + 1] - fSpread->bandTops[static_cast<size_t>(n)];
}

int64_t MapLayout::RowHeightOf(int n, int k) const {
  if (Uniform() || n < 1 || n > fChromosomes || k < 0 || k >= fDisplayed) return fRowHeight;
  const int lane = fSpread->laneHeights[static_cast<size_t>(k)];
  if (lane == 0) return fRowHeight;
  const int lanes = fSpread->lanes[static_cast<size_t>(n - 1) * static_cast<size_t>(fDisplayed) +
                                   static_cast<size_t>(k)];
  return std::max<int64_t>(fRowHeight, int64_t{lane} * lanes);
}

int64_t MapLayout::RowTop(int n, int k) const {
  if (Uniform() || n < 1 || n > fChromosomes) {
    return strandelia::RowTop(n, k, fDisplayed, fRowHeight);
  }
  int64_t top = fSpread->bandTops[static_cast<size_t>(n)];
  for (int j = 0; j < k && j < fDisplayed; ++j) top += RowHeightOf(n, j);
  return top;
}

int MapLayout::LaneHeight(int k) const {
  if (Uniform() || k < 0 || k >= fDisplayed) return fRowHeight;
  const int lane = fSpread->laneHeights[static_cast<size_t>(k)];
  return lane == 0 ? fRowHeight : lane;
}

MapRowPlace MapLayout::PlaceOf(int64_t y) const {
  if (Uniform() || y < fRowHeight) {
    // Above the first band the uniform formulas' answer stands, whatever rows lie below.
    const int64_t rowsPerBand = RowsPerBand(fDisplayed);
    // Truncation toward zero puts a y above the first band into band 1: rowHeight 20, one row a
    // band, y = 5 gives c = -15 / 20 + 1 = 1 and r = 0.
    const int64_t c = (y - fRowHeight) / (rowsPerBand * fRowHeight) + 1;
    const int64_t r = (y - fRowHeight) / fRowHeight - (c - 1) * rowsPerBand;
    return {c, r, 0};
  }
  if (y >= fSpread->bandTops.back()) return {int64_t{fChromosomes} + 1, 0, 0};
  const auto& tops = fSpread->bandTops;
  // The first top above y ends y's band; the search stops before the bottom entry, already handled
  // above. Tops 20 and 60, y = 59: band 1.
  const auto after = std::upper_bound(tops.begin() + 1, tops.end() - 1, y);
  const int n = static_cast<int>(after - tops.begin()) - 1;
  MapRowPlace place{n, 0, 0};
  int64_t top = tops[static_cast<size_t>(n)];
  for (int k = 0; k < fDisplayed; ++k) {
    const int64_t height = RowHeightOf(n, k);
    if (y < top + height) {
      place.row = k;
      // An unspread row is rowHeight tall with lane height rowHeight, so its lane is always 0.
      place.lane = (y - top) / LaneHeight(k);
      return place;
    }
    top += height;
  }
  return place;
}

void MapLayout::BandsTouching(int64_t top, int64_t bottom, int& first, int& last) const {
  first = 1;
  last = 0;
  if (Uniform()) {
    const int64_t band = strandelia::BandHeight(fDisplayed, fRowHeight);
    const int64_t lead = fRowHeight;
    // Uniform case: rowHeight 20, band 40, rows [0, 100) give first 1 and last (99 - 20) / 40 + 1
    // = 2.
    if (band <= 0 || bottom <= lead) return;
    first =
        static_cast<int>(std::max<int64_t>(1, (std::max<int64_t>(top, lead) - lead) / band + 1));
    last = static_cast<int>(std::min<int64_t>(fChromosomes, (bottom - 1 - lead) / band + 1));
    return;
  }
  const auto& tops = fSpread->bandTops;
  if (bottom <= fRowHeight || top >= tops.back()) return;
  first = std::max(
      1,
      static_cast<int>(std::upper_bound(tops.begin() + 1, tops.end() - 1, top) - tops.begin()) - 1);
  last = std::min(fChromosomes,
                  static_cast<int>(std::upper_bound(tops.begin() + 1, tops.end() - 1, bottom - 1) -
                                   tops.begin()) -
                      1);
}

bool MapLayout::operator==(const MapLayout& other) const {
  if (fChromosomes != other.fChromosomes || fDisplayed != other.fDisplayed ||
      fRowHeight != other.fRowHeight || Uniform() != other.Uniform()) {
    return false;
  }
  // bandTops follow from the lanes and the scalars compared above, so only lanes and lane heights
  // are compared.
  return Uniform() || (fSpread->laneHeights == other.fSpread->laneHeights &&
                       fSpread->lanes == other.fSpread->lanes);
}

}  // namespace strandelia
