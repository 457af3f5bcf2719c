#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "map/TrackPainter.h"
#include "raster/Bitmap.h"
#include "tracks/TrackRows.h"

namespace strandelia {

class ModelsInView;
class ProgressScope;
class TrackLanes;

constexpr Pixel kMapWhite = PixelFromRgb(255, 255, 255);
constexpr Pixel kMapBeige = PixelFromRgb(245, 245, 220);

// The map bitmap as a drawing made it. It is never held whole as pixels: it keeps what was
// drawn (chromosome backgrounds, tracks with their parsed rows, separators) and renders any
// part on demand, so a map of any height costs memory for its tracks' rows only. Copies share
// what they draw; drawing into a shared picture copies its short list of drawn things first.
class MapPicture {
 public:
  int Width() const { return fWidth; }
  int Height() const { return fHeight; }

  // A new size keeps nothing of the old picture: it is all white.
  void SetSize(int width, int height);
  // Fills the picture white and starts a drawing with the geometry its drawers use.
  void Clear(const DrawGeometry& geometry, int chromosomeCount);
  // The beige background of band n from column 0 up to right, exclusive.
  void DrawBackground(int n, int64_t right);
  // Draws a track's rows into display row k; rows that models holds (when given) with their
  // structure, and rows of the bands lanes spreads (when given) each in its lane.
  void DrawTrack(int k, std::shared_ptr<const TrackRows> rows, bool widened,
                 std::shared_ptr<const SystemPalette> palette,
                 std::shared_ptr<const ModelsInView> models = nullptr,
                 std::shared_ptr<const TrackLanes> lanes = nullptr);
  // The white two-pixel lines at the top of every band.
  void DrawSeparators();

  // Renders the part whose top-left corner is (left, top) into pixels, as large as pixels is;
  // what lies outside the picture is white.
  void Render(int left, int top, Bitmap& pixels) const;
  // 0 outside the picture.
  Pixel PixelAt(int x, int y) const;
  // Pure white inside the picture; a point outside it has no colour and is never white.
  bool IsWhite(int x, int y) const;
  // The geometry of the drawing begun last; a picture never drawn has a scale of 0.
  const DrawGeometry& Geometry() const;
  // Chromosome numbers of the bands that rows [top, bottom) touch; empty when first > last.
  void BandsTouching(int64_t top, int64_t bottom, int& first, int& last) const;
  // The rows drawn into display row k; none when no track was drawn there.
  std::shared_ptr<const TrackRows> RowsOf(int k) const;
  // The models of the rows of display row k drawn with their structure; none when no row is.
  std::shared_ptr<const ModelsInView> ModelsOf(int k) const;
  // The lanes of the track of display row k; none when it is collapsed.
  std::shared_ptr<const TrackLanes> LanesOf(int k) const;
  // Two pictures show the same drawing (one is a copy of the other, both left unchanged).
  bool SameDrawing(const MapPicture& other) const { return fDrawing == other.fDrawing; }

 private:
  struct Track {
    int k;
    std::shared_ptr<const TrackRows> rows;
    bool widened;
    std::shared_ptr<const SystemPalette> palette;
    std::shared_ptr<const ModelsInView> models;
    std::shared_ptr<const TrackLanes> lanes;
  };
  struct Drawing {
    DrawGeometry geometry;
    int chromosomes = 0;
    // Right edge of each band's background, exclusive; 0 where none was drawn (index 0 unused).
    std::vector<int> backgrounds;
    std::vector<Track> tracks;
    bool separators = false;
  };

  Drawing& Mutable();

  int fWidth = 0;
  int fHeight = 0;
  std::shared_ptr<Drawing> fDrawing;
};

// Writes the whole picture as a 24-bit BMP file, strip by strip; progress, when given, hears how
// many rows are written.
void SaveBmp(const MapPicture& picture, const std::string& path, ProgressScope* progress = nullptr);
// Writes the width x height part of the picture whose top-left corner is (left, top), white
// where it lies outside the picture.
void SaveBmp(const MapPicture& picture, int left, int top, int width, int height,
             const std::string& path, ProgressScope* progress = nullptr);

}  // namespace strandelia
