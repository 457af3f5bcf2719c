#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "figures/FigureCanvas.h"
#include "geometry/MapLayout.h"
#include "geometry/NucleotideAxis.h"

namespace strandelia {

// What the words around the map are about: the chromosome ids of the bands (index 0 unused), the
// captions of the displayed tracks in display order, and the visible range at a scale.
struct MapSubject {
  std::vector<std::string> ids;
  std::vector<std::string> captions;
  int32_t first = 0;
  int32_t last = 0;
  int32_t scale = 0;  // nucleotides per map column
  int rowHeight = 0;  // in map rows
  // Where the bands and rows lie, when tracks are spread into lanes.
  MapLayout layout;
  // The names of the features shown, where rows are few enough to be named.
  std::vector<struct FeatureLabel> labels;
};

// The subject's layout, or every row rowHeight tall when it has none of its bands and captions.
MapLayout LayoutOf(const MapSubject& subject);

// Where the subject's nucleotides lie on a map mapColumns columns wide at its scale (at least 1):
// its range as far as the columns draw it, the last column perhaps only in part.
NucleotideAxis ColumnAxis(const MapSubject& subject, int mapColumns);

// A feature of a displayed track that may be named on the map: its band, display row,
// nucleotides, name and strand ('+', '-' or 0).
struct FeatureLabel {
  int chromosome = 0;
  int row = 0;
  int64_t start = 0;
  int64_t end = 0;
  std::string name;
  char strand = 0;
  // The exons of a feature drawn with its structure, first and last nucleotide of each: its
  // strand is marked on them alone, its introns carrying marks of their own.
  std::vector<std::pair<int64_t, int64_t>> exons;
  int lane = 0;  // in a row spread into lanes
};

// How the words are laid over a canvas: a map row y of the picture lies at top + y * yScale, a
// map column x at left + x * xScale; text is size units high.
struct WordsPlacement {
  double left = 0;
  double top = 0;
  double xScale = 1;
  double yScale = 1;
  double fontSize = 11;
};

constexpr Pixel kWordsColour = PixelFromRgb(0x20, 0x20, 0x20);
constexpr Pixel kRulesColour = PixelFromRgb(0x70, 0x70, 0x70);

// The baseline that centres a line of text of size in a row from top, height high.
double CentredBaseline(double top, double height, double size);

// The longest start of text that fits width when drawn at size, ending in "…" when cut; cut
// between characters.
std::string Elided(FigureCanvas& canvas, std::string_view text, double size, double width);

// The width a margin needs for the names, at most maxWidth.
double MarginWidth(FigureCanvas& canvas, const MapSubject& subject, double fontSize,
                   double maxWidth);

// Names each band by its chromosome id and, with tracks displayed, each row by its track's
// caption, in the margin of the given width whose right edge is at placement.left. Only the
// names that meet [visibleTop, visibleBottom) of the canvas are drawn.
void DrawMarginNames(FigureCanvas& canvas, const MapSubject& subject, double width,
                     const WordsPlacement& placement, double visibleTop, double visibleBottom);

// The ruler's height at a font size.
double RulerHeight(double fontSize);

// The ruler of what the map's columns draw of the visible range (ColumnAxis), in the band whose
// top is at top: a baseline at its bottom with ticks rising from it and their labels above.
void DrawRuler(FigureCanvas& canvas, const MapSubject& subject, int mapColumns,
               const WordsPlacement& placement, double top);

}  // namespace strandelia
