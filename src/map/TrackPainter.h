#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "geometry/MapGeometry.h"
#include "geometry/MapLayout.h"
#include "raster/Bitmap.h"
#include "raster/SystemColours.h"
#include "tracks/Colours.h"
#include "tracks/TrackRows.h"

namespace strandelia {

// What a colour value paints; false for clNone, which paints nothing.
bool PixelOfColour(ColorValue colour, const SystemPalette& palette, Pixel& pixel);

// The geometry of one drawing of the map, as its drawers use it.
struct DrawGeometry {
  int32_t first = 0;
  int32_t last = 0;
  int32_t scale = 0;
  int rowHeight = kRowHeight;
  int displayed = 0;  // displayed tracks
  MapLayout layout;
  int width = 0;  // columns; a geometry of none draws nothing at scale 0
};

// What the geometry's columns show.
constexpr MapColumns ColumnsOf(const DrawGeometry& geometry) {
  return {geometry.first, geometry.last, geometry.scale, geometry.width};
}
// Whether the geometry's columns show nucleotides left to right: at a whole scale, or at base
// level.
constexpr bool ShowsNucleotides(const DrawGeometry& geometry) {
  return geometry.scale > 0 || AtBaseLevel(ColumnsOf(geometry));
}
// Whether tracks are drawn at all: a scale made of a range written last first draws too.
constexpr bool Draws(const DrawGeometry& geometry) {
  return geometry.scale != 0 || ShowsNucleotides(geometry);
}

// The geometry's layout when it was made for its rows and chromosomes, else the layout of every
// row rowHeight tall that a geometry made without one means.
MapLayout LayoutOf(const DrawGeometry& geometry, int chromosomes);

// Columns a widened span reaches further right.
constexpr int kWidening = 10;

// The columns [from, to] a span of nucleotides start..end covers in geometry, its reach widened
// by widening columns; false when it covers none (it lies outside the view or was written end
// first). At a whole scale the column of its end is left out when it spans several; at base
// level its every nucleotide is covered.
bool SpanColumns(int64_t start, int64_t end, const DrawGeometry& geometry, int widening,
                 int64_t& from, int64_t& to);

// Part of the picture being rendered: pixels of columns [left, left + width) and rows
// [top, top + height) of the whole map.
struct Strip {
  Bitmap& pixels;
  int left;
  int top;
};

// Paints a track's rows into a strip exactly as drawing its file row by row would: a later row
// over an earlier one, spans widened by "exagerate" when widened is set.
class ModelsInView;
class TrackLanes;
struct BandLanes;
struct GeneModel;

class TrackPainter {
 public:
  // Rows that models holds (none when null) are drawn with their structure: exons as boxes, the
  // coding part the row's full height and the rest lower, introns a thin line with chevrons
  // pointing along the strand.
  // Rows of a band that lanes spreads are drawn each in its lane.
  TrackPainter(const TrackRows& rows, int k, bool widened, const DrawGeometry& geometry,
               const SystemPalette& palette, const ModelsInView* models = nullptr,
               const TrackLanes* lanes = nullptr);

  // Chromosome numbers [firstBand, lastBand] are the bands the strip touches.
  void Paint(Strip& strip, int firstBand, int lastBand);

 private:
  void PaintLane(const Lane& lane, int64_t rowTop, Strip& strip);
  // Colours the columns of the strip that rows of the lane cover; 0 stays where none does.
  void LaneColumns(const Lane& lane, int left, int width);
  void LaneColumnsRowByRow(const Lane& lane, int left, int width);
  void LaneColumnsIndexed(const Lane& lane, int left, int width);
  // The columns a row covers, as its primitive would paint them.
  bool Cover(const RowBlock& block, size_t row, int64_t& from, int64_t& to) const;
  void PaintInFileOrder(Strip& strip, int firstBand, int lastBand);
  Pixel PixelOfRow(const RowBlock& block, size_t row) const;
  // A lane that holds rows drawn with their structure: row by row, in file order.
  void PaintLaneWithModels(const Lane& lane, int64_t rowTop, Strip& strip);
  void PaintModel(const GeneModel& model, Pixel pixel, int64_t rowTop, int height,
                  Strip& strip) const;
  // A band's rows each in its lane.
  void PaintLanes(const BandLanes& band, int64_t rowTop, int64_t rowHeight, Strip& strip);
  // Fills columns [from, to] of map rows [top, bottom), as far as they lie in the strip.
  static void FillBox(Strip& strip, int64_t from, int64_t to, int64_t top, int64_t bottom,
                      Pixel pixel);

  const TrackRows& fRows;
  int fK;
  int fWidening;
  bool fStrokes;
  DrawGeometry fGeometry;
  const SystemPalette& fPalette;
  const ModelsInView* fModels;
  const TrackLanes* fLanes;
  std::vector<Pixel> fColumns;
};

}  // namespace strandelia
