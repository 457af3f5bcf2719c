/*
 * Sizes the map picture to a layout and the panel, derives the scale and its label, draws
 * chromosome backgrounds and keeps the scroll bar, image and overlay rectangles in step. The
 * visible range and panel size must be set before SizeMap, which ClearMap and, through it,
 * DrawChromosomes call first.
 */
#include "map/MapView.h"

#include <algorithm>
#include <limits>

#include "base/Format.h"
#include "base/UserError.h"
#include "geometry/MapGeometry.h"

namespace strandelia {
namespace {

// Heights past what an int holds cannot be drawn; the bitmap refuses far smaller ones anyway.
int CheckedHeight(int64_t height) {
  // Layout heights are int64; a height above INT_MAX is refused with a message instead of being
  // truncated.
  if (height > std::numeric_limits<int>::max()) {
    throw UserError(Format("The map is too large to draw: %lld pixels high. Display fewer tracks.",
                           static_cast<long long>(height)));
  }
  return static_cast<int>(height);
}

}  // namespace

std::string ScaleLabel(const MapColumns& columns) {
  // At base level the label is width over the nucleotide count, first to last inclusive, computed
  // in int64: 1000 pixels over nucleotides 1..400 gives 2.5 pixels/nt.
  if (!AtBaseLevel(columns)) return Format("Scale: %d nt/pixel", columns.scale);
  const double pixels = static_cast<double>(columns.width) /
                        static_cast<double>(int64_t{columns.last} - columns.first + 1);
  return Format("Scale: %.3g pixels/nt", pixels);
}

MapView::MapView() {
  fScrollBar.visible = false;
  // Design size of the map image and its overlay before the first sizing.
  fImage = Rect{0, 0, 677, 624};
  fOverlay = fImage;
}

void MapView::SetPanelClientSize(int width, int height, int scrollBarWidth) {
  fPanelWidth = width;
  fPanelHeight = height;
  fScrollBarWidth = scrollBarWidth;
}

void MapView::SizeMap(const MapLayout& layout) {
  fLayout = layout;
  fRowHeight = layout.RowHeight();
  const int height = CheckedHeight(layout.MapHeight());
  int width = fPanelWidth;
  // Only a map taller than the panel gets a scroll bar, and then the picture loses the bar's
  // width, which changes the scale computed below.
  if (height > fPanelHeight) {
    fScrollBar.visible = true;
    width = fPanelWidth - fScrollBarWidth;
  } else {
    fScrollBar.visible = false;
  }
  fPicture.SetSize(width, height);
  fNtPerPixel = ScaleOf(fFirstNt, fLastNt, width);
  fScaleText = ScaleLabel(Columns());
  if (fScrollBar.visible) {
    fScrollBar.min = 0;
    fScrollBar.max = height - fPanelHeight;
    // With height 5000 the steps are 500 and 50, and max, height less the panel height, stops the
    // last screen at the picture's bottom; every resize scrolls back to the top.
    fScrollBar.largeChange = height / 10;
    fScrollBar.smallChange = height / 100;
    fScrollBar.position = 0;
    FollowScrollBar();
  }
  fImage = Rect{0, 0, fPicture.Width(), fPicture.Height()};
  fOverlay = fImage;
}

void MapView::ClearMap(const MapLayout& layout) {
  SizeMap(layout);
  fPicture.Clear(Geometry(), layout.Chromosomes());
}

DrawGeometry MapView::Geometry() const {
  return DrawGeometry{fFirstNt, fLastNt,         fNtPerPixel, fRowHeight, fLayout.Displayed(),
                      fLayout,  fPicture.Width()};
}

void MapView::DrawChromosome(int n, int32_t length) {
  const MapColumns columns = Columns();
  // Chromosomes ending before the first visible nucleotide get no background, and none is drawn
  // when no scale is set outside base level.
  if (fFirstNt > length || !(fNtPerPixel > 0 || AtBaseLevel(columns))) return;
  // At base level the last nucleotide's columns are all painted.
  fPicture.DrawBackground(n, AtBaseLevel(columns) ? ColumnOf(int64_t{length} + 1, columns)
                                                  : XOf(length, fFirstNt, fNtPerPixel));
}

void MapView::DrawChromosomes(const std::vector<int32_t>& lengths, const MapLayout& layout) {
  ClearMap(layout);
  for (int n = 1; n <= layout.Chromosomes(); ++n) {
    // lengths needs at least Chromosomes() + 1 entries, as index 0 is skipped.
    DrawChromosome(n, lengths[static_cast<size_t>(n)]);
  }
}

void MapView::DrawSeparators() {
  fPicture.DrawSeparators();
}

void MapView::ScrollTo(int position) {
  // max(min, max) keeps the clamp range valid if max lies below min.
  fScrollBar.position =
      std::clamp(position, fScrollBar.min, std::max(fScrollBar.min, fScrollBar.max));
  FollowScrollBar();
}

void MapView::FollowScrollBar() {
  // Negative tops move the image and overlay up as the bar moves down.
  fImage.top = -fScrollBar.position;
  fOverlay.top = -fScrollBar.position;
}

}  // namespace strandelia
