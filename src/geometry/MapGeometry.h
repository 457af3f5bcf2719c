#pragma once

#include <algorithm>
#include <cstdint>

namespace strandelia {

// Every geometry formula of the map, in one place. Divisions truncate toward zero.
constexpr int kRowHeight = 20;

// Rows per band: the number of displayed tracks, at least 1.
constexpr int RowsPerBand(int displayedCount) {
  return displayedCount > 0 ? displayedCount : 1;
}

constexpr int64_t MapHeight(int chromosomeCount, int displayedCount, int rowHeight = kRowHeight) {
  return (int64_t{chromosomeCount} * RowsPerBand(displayedCount) + 2) * rowHeight;
}

// Top pixel row of band n (1-based).
constexpr int64_t BandTop(int n, int displayedCount, int rowHeight = kRowHeight) {
  return int64_t{rowHeight} * (int64_t{RowsPerBand(displayedCount)} * (n - 1) + 1);
}

constexpr int64_t BandHeight(int displayedCount, int rowHeight = kRowHeight) {
  return int64_t{RowsPerBand(displayedCount)} * rowHeight;
}

// Top pixel row of display index k (0-based) in band n.
constexpr int64_t RowTop(int n, int k, int displayedCount, int rowHeight = kRowHeight) {
  return int64_t{rowHeight} * (int64_t{displayedCount} * (n - 1) + 1 + k);
}

// Nucleotides per pixel; 0 when the map has no columns.
constexpr int32_t ScaleOf(int32_t first, int32_t last, int mapWidth) {
  if (mapWidth <= 0) return 0;
  return static_cast<int32_t>((int64_t{last} - first + 1) / mapWidth);
}

// Column of nucleotide p; the caller makes sure scale is not 0.
constexpr int64_t XOf(int64_t p, int32_t first, int32_t scale) {
  return (p - first) / scale;
}

// The least last - first the range fields keep on a map width columns wide: 16 columns a
// nucleotide at most.
constexpr int32_t NarrowestSpan(int width) {
  return width / 16 > 1 ? width / 16 : 1;
}

// What the map's columns show: nucleotides first..last on width columns, scale of them a column
// (as ScaleOf makes it).
struct MapColumns {
  int32_t first = 0;
  int32_t last = 0;
  int32_t scale = 0;
  int width = 0;
};

// Nucleotides first..last, both included.
struct NucleotideSpan {
  int64_t first;
  int64_t last;
};

// Below one nucleotide a column (scale 0) the range fills the width exactly: nucleotide p takes
// the columns floor((p - first) * width / n) to floor((p - first + 1) * width / n) - 1, n being
// last - first + 1.
constexpr bool AtBaseLevel(const MapColumns& columns) {
  return columns.scale <= 0 && columns.width > 0 && columns.last >= columns.first;
}

// a / b rounded toward minus infinity and plus infinity; b > 0.
constexpr int64_t FloorDiv(int64_t a, int64_t b) {
  return a / b - (a % b != 0 && a < 0 ? 1 : 0);
}
constexpr int64_t CeilDiv(int64_t a, int64_t b) {
  return a / b + (a % b != 0 && a > 0 ? 1 : 0);
}

// The column nucleotide p begins in; every nucleotide turned into a column goes through here. At
// a whole scale, truncated toward zero as the map has always drawn.
constexpr int64_t ColumnOf(int64_t p, const MapColumns& columns) {
  if (!AtBaseLevel(columns)) return XOf(p, columns.first, columns.scale);
  return FloorDiv((p - columns.first) * columns.width, int64_t{columns.last} - columns.first + 1);
}

// The first nucleotide that begins in column x or right of it.
constexpr int64_t FirstNucleotideFrom(int64_t x, const MapColumns& columns) {
  if (!AtBaseLevel(columns)) return columns.first + x * columns.scale;
  return columns.first +
         CeilDiv(x * (int64_t{columns.last} - columns.first + 1), int64_t{columns.width});
}

// The nucleotides column x stands for: every pixel turned into nucleotides goes through here. At
// base level a column stands for the one nucleotide it shows.
constexpr NucleotideSpan ColumnNucleotides(int64_t x, const MapColumns& columns) {
  if (AtBaseLevel(columns)) {
    const int64_t p =
        columns.first +
        FloorDiv((x + 1) * (int64_t{columns.last} - columns.first + 1) - 1, int64_t{columns.width});
    return {p, p};
  }
  const int64_t from = columns.first + x * columns.scale;
  return {from, from + (columns.scale > 0 ? columns.scale - 1 : 0)};
}

// The last nucleotide the columns draw: the range's last, or less where a whole number of
// nucleotides a column leaves a tail that no column shows.
constexpr int64_t DrawnLast(const MapColumns& columns) {
  if (columns.scale <= 0) return columns.last;
  return std::min<int64_t>(columns.last,
                           columns.first + int64_t{columns.scale} * columns.width - 1);
}

}  // namespace strandelia
