#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "geometry/MapGeometry.h"

namespace strandelia {

// A pixel row's place in the map: chromosome number c, display row r of its band, and lane l of
// that row (0 in a row that is not spread into lanes).
struct MapRowPlace {
  int64_t chromosome = 0;
  int64_t row = 0;
  int64_t lane = 0;
};

// Where each band of the map and each of its display rows lie. In a map of collapsed tracks
// every display row is rowHeight tall and the formulas of MapGeometry.h hold; a track spread into
// lanes makes its row in each band as tall as its lanes there, and the bands below move down.
class MapLayout {
 public:
  MapLayout() = default;
  MapLayout(int chromosomes, int displayed, int rowHeight = kRowHeight);

  // Spreads display row k into lanes of laneHeight pixels, lanes[n] of them in band n (index 0
  // unused; a band beyond the vector keeps one lane); the row is never less than rowHeight tall.
  void SpreadRow(int k, int laneHeight, const std::vector<int>& lanes);

  int Chromosomes() const { return fChromosomes; }
  int Displayed() const { return fDisplayed; }
  int RowHeight() const { return fRowHeight; }
  // Whether every row is rowHeight tall, as with no track spread.
  bool Uniform() const { return fSpread == nullptr; }

  int64_t MapHeight() const;
  // Top pixel row of band n (1-based) and its height.
  int64_t BandTop(int n) const;
  int64_t BandHeight(int n) const;
  // Top pixel row of display row k (0-based) of band n, and its height.
  int64_t RowTop(int n, int k) const;
  int64_t RowHeightOf(int n, int k) const;
  // The lane height of display row k: rowHeight unless it is spread.
  int LaneHeight(int k) const;
  // The place of pixel row y; in the margins as the uniform formulas have it.
  MapRowPlace PlaceOf(int64_t y) const;
  // Bands whose rows meet pixel rows [top, bottom): first > last when none.
  void BandsTouching(int64_t top, int64_t bottom, int& first, int& last) const;

  bool operator==(const MapLayout& other) const;

 private:
  struct Spread {
    std::vector<int> laneHeights;   // per display row; 0 for a row not spread
    std::vector<int> lanes;         // per band and display row: chromosomes x displayed
    std::vector<int64_t> bandTops;  // per band, 1..chromosomes + 1
  };
  Spread& MutableSpread();
  void SumBands(Spread& spread) const;

  int fChromosomes = 0;
  int fDisplayed = 0;
  int fRowHeight = kRowHeight;
  // Shared by copies: a picture and the pictures made from it keep their layout.
  std::shared_ptr<const Spread> fSpread;
};

}  // namespace strandelia
