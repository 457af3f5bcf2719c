/*
 * Keeps a map as a shared, copy-on-write list of drawn things and renders any rectangle of it on
 * request. SetSize and Clear replace the drawing; DrawBackground, DrawTrack and DrawSeparators
 * record into it through Mutable, which first copies a drawing that another MapPicture shares.
 * Render paints white, then band backgrounds, then tracks in drawing order, then separators, each
 * only for the bands the requested rows touch. PixelAt, IsWhite and SaveBmp all go through Render.
 */
#include "map/MapPicture.h"

#include <algorithm>
#include <limits>

#include "geometry/MapGeometry.h"
#include "raster/BmpWriter.h"
#include "ui/ProgressScope.h"

namespace strandelia {
namespace {

// Coordinates far outside the strip only need to stay outside it.
int Clip(int64_t value) {
  // Values are held to [-2, INT_MAX/2]: a band top 5,000,000,000 rows down becomes 1073741823, and
  // a far negative column becomes -2.
  return static_cast<int>(std::clamp<int64_t>(value, -2, std::numeric_limits<int>::max() / 2));
}

}  // namespace

void MapPicture::SetSize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  // An unchanged size keeps the drawing; any change drops it, so Geometry falls back to kNone and
  // Render paints only white.
  if (width == fWidth && height == fHeight) return;
  fWidth = width;
  fHeight = height;
  fDrawing.reset();
}

MapPicture::Drawing& MapPicture::Mutable() {
  // A drawing shared with a copied MapPicture (use_count above 1) is duplicated before it changes,
  // so the copy keeps the old drawing and SameDrawing turns false.
  if (!fDrawing) {
    fDrawing = std::make_shared<Drawing>();
  } else if (fDrawing.use_count() > 1) {
    fDrawing = std::make_shared<Drawing>(*fDrawing);
  }
  return *fDrawing;
}

void MapPicture::Clear(const DrawGeometry& geometry, int chromosomeCount) {
  // A fresh Drawing rather than Mutable, so pictures that share the old one keep it unchanged.
  fDrawing = std::make_shared<Drawing>();
  fDrawing->geometry = geometry;
  fDrawing->chromosomes = chromosomeCount;
  fDrawing->geometry.layout = LayoutOf(geometry, chromosomeCount);
}

const DrawGeometry& MapPicture::Geometry() const {
  static const DrawGeometry kNone;
  return fDrawing ? fDrawing->geometry : kNone;
}

void MapPicture::DrawBackground(int n, int64_t right) {
  Drawing& drawing = Mutable();
  // Made on first use with chromosomes + 1 entries so that band n indexes it directly; Render
  // skips backgrounds while it is empty.
  if (drawing.backgrounds.empty()) drawing.backgrounds.assign(drawing.chromosomes + 1, 0);
  if (n < 1 || n > drawing.chromosomes) return;
  // right is held to [0, fWidth] and a band keeps its widest background, so drawing 300 and then
  // 200 leaves 300.
  const int clipped = static_cast<int>(std::clamp<int64_t>(right, 0, fWidth));
  int& background = drawing.backgrounds[static_cast<size_t>(n)];
  background = std::max(background, clipped);
}

void MapPicture::DrawTrack(int k, std::shared_ptr<const TrackRows> rows, bool widened,
                           std::shared_ptr<const SystemPalette> palette,
                           std::shared_ptr<const ModelsInView> models,
                           std::shared_ptr<const TrackLanes> lanes) {
  Mutable().tracks.push_back(
      Track{k, std::move(rows), widened, std::move(palette), std::move(models), std::move(lanes)});
}

void MapPicture::DrawSeparators() {
  Mutable().separators = true;
}

void MapPicture::BandsTouching(int64_t top, int64_t bottom, int& first, int& last) const {
  // first = 1, last = 0 is the empty range, so band loops run zero times when nothing is drawn.
  first = 1;
  last = 0;
  if (!fDrawing) return;
  fDrawing->geometry.layout.BandsTouching(top, bottom, first, last);
}

void MapPicture::Render(int left, int top, Bitmap& pixels) const {
  pixels.FillRect(0, 0, pixels.Width(), pixels.Height(), kMapWhite);
  if (!fDrawing) return;
  const Drawing& drawing = *fDrawing;
  const DrawGeometry& geometry = drawing.geometry;
  // The picture ends at its edges, whatever the strip asks for.
  const int right = std::min(pixels.Width(), fWidth - left);
  // With fWidth 500, left 450 and a 100-pixel-wide bitmap, right is 50 and only 50 columns are
  // rendered.
  const int bottom = static_cast<int>(std::min<int64_t>(pixels.Height(), int64_t{fHeight} - top));
  if (right <= 0 || bottom <= 0) return;
  Bitmap clipped;
  Bitmap* target = &pixels;
  // When the picture ends inside pixels, drawing goes to a smaller bitmap that is copied back, so
  // the rest of pixels stays white from the first fill.
  if (right < pixels.Width() || bottom < pixels.Height()) {
    clipped.SetSize(right, bottom);
    target = &clipped;
  }
  int firstBand;
  int lastBand;
  BandsTouching(top, int64_t{top} + bottom, firstBand, lastBand);
  const MapLayout& layout = geometry.layout;
  for (int n = firstBand; n <= lastBand && !drawing.backgrounds.empty(); ++n) {
    const int64_t bandTop = layout.BandTop(n) - top;
    // Backgrounds start at picture column 0, which is -left in bitmap coordinates.
    target->FillRect(Clip(-int64_t{left}), Clip(bandTop),
                     Clip(int64_t{drawing.backgrounds[static_cast<size_t>(n)]} - left),
                     Clip(bandTop + layout.BandHeight(n)), kMapBeige);
  }
  Strip strip{*target, left, top};
  for (const Track& track : drawing.tracks) {
    // Tracks paint in drawing order, so a later track covers an earlier one where they overlap.
    TrackPainter(*track.rows, track.k, track.widened, geometry, *track.palette, track.models.get(),
                 track.lanes.get())
        .Paint(strip, firstBand, lastBand);
  }
  if (drawing.separators) {
    for (int n = firstBand; n <= lastBand; ++n) {
      const int64_t bandTop = layout.BandTop(n) - top;
      // Separators are filled after the tracks, so their two white rows lie over track pixels.
      target->FillRect(0, Clip(bandTop), target->Width(), Clip(bandTop + 2), kMapWhite);
    }
  }
  if (target == &clipped) {
    for (int y = 0; y < bottom; ++y) std::copy_n(clipped.Row(y), right, pixels.Row(y));
  }
}

std::shared_ptr<const TrackRows> MapPicture::RowsOf(int k) const {
  if (!fDrawing) return nullptr;
  // Searching from the back gives the track drawn last into row k, as DrawTrack only appends and a
  // row may be drawn more than once.
  for (auto track = fDrawing->tracks.rbegin(); track != fDrawing->tracks.rend(); ++track) {
    if (track->k == k) return track->rows;
  }
  return nullptr;
}

std::shared_ptr<const TrackLanes> MapPicture::LanesOf(int k) const {
  if (!fDrawing) return nullptr;
  for (auto track = fDrawing->tracks.rbegin(); track != fDrawing->tracks.rend(); ++track) {
    if (track->k == k) return track->lanes;
  }
  return nullptr;
}

std::shared_ptr<const ModelsInView> MapPicture::ModelsOf(int k) const {
  if (!fDrawing) return nullptr;
  for (auto track = fDrawing->tracks.rbegin(); track != fDrawing->tracks.rend(); ++track) {
    if (track->k == k) return track->models;
  }
  return nullptr;
}

Pixel MapPicture::PixelAt(int x, int y) const {
  // Each call renders a 1x1 bitmap, constructing every track's painter again, so reading many
  // pixels this way repeats the full render per pixel.
  if (x < 0 || y < 0 || x >= fWidth || y >= fHeight) return 0;
  Bitmap pixel;
  pixel.SetSize(1, 1);
  Render(x, y, pixel);
  return pixel.PixelAt(0, 0);
}

bool MapPicture::IsWhite(int x, int y) const {
  // Only the low 24 bits are compared with white.
  return x >= 0 && y >= 0 && x < fWidth && y < fHeight && (PixelAt(x, y) & 0xFFFFFF) == 0xFFFFFF;
}

void SaveBmp(const MapPicture& picture, const std::string& path, ProgressScope* progress) {
  SaveBmp(picture, 0, 0, picture.Width(), picture.Height(), path, progress);
}

void SaveBmp(const MapPicture& picture, int left, int top, int width, int height,
             const std::string& path, ProgressScope* progress) {
  SaveBmp(
      width, height,
      [&](int row, Bitmap& strip) {
        // Each strip is rendered from its starting row; with height 1000 a strip at row 900
        // reports 100, a count that grows as the rows go up.
        picture.Render(left, top + row, strip);
        // Strips are written from the bottom up.
        if (progress != nullptr) progress->Advance(height - row);
      },
      path);
}

}  // namespace strandelia
