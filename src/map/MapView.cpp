#include "map/MapView.h"

#include <algorithm>
#include <limits>

#include "map/MapGeometry.h"
#include "text/Format.h"
#include "text/UserError.h"

namespace strandelia {
namespace {

// Heights past what an int holds cannot be drawn; the bitmap refuses far smaller ones anyway.
int CheckedHeight(int64_t height) {
  if (height > std::numeric_limits<int>::max()) {
    throw UserError(Format("The map is too large to draw: %lld pixels high. Display fewer tracks.",
                           static_cast<long long>(height)));
  }
  return static_cast<int>(height);
}

}  // namespace

MapView::MapView() {
  VScrollBar.visible = false;
  // Design size of the map image and its overlay before the first sizing.
  Image = Rect{0, 0, 677, 624};
  labImage = Image;
}

void MapView::SizeMap(int chromosomeCount, int displayedCount) {
  FCHEIGHT = kRowHeight;
  const int height = CheckedHeight(MapHeight(chromosomeCount, displayedCount, FCHEIGHT));
  int width = panelWidth;
  if (height > panelHeight) {
    VScrollBar.visible = true;
    width = panelWidth - scrollBarWidth;
  } else {
    VScrollBar.visible = false;
  }
  FBitMap.SetSize(width, height);
  fscale = ScaleOf(fwntfirst, fwntlast, width);
  lbScale = Format("Scale: %d nt/pixel", fscale);
  if (VScrollBar.visible) {
    VScrollBar.min = 0;
    VScrollBar.max = height - panelHeight;
    VScrollBar.largeChange = height / 10;
    VScrollBar.smallChange = height / 100;
    VScrollBar.position = 0;
    VScrollBarChange();
  }
  Image = Rect{0, 0, FBitMap.Width(), FBitMap.Height()};
  labImage = Image;
}

void MapView::ClearMap(int chromosomeCount, int displayedCount) {
  SizeMap(chromosomeCount, displayedCount);
  FBitMap.Clear(Geometry(displayedCount), chromosomeCount);
}

DrawGeometry MapView::Geometry(int displayedCount) const {
  return DrawGeometry{fwntfirst, fwntlast, fscale, FCHEIGHT, displayedCount};
}

void MapView::DrawChromosome(int n, int32_t length) {
  if (fwntfirst > length || fscale == 0) return;
  FBitMap.DrawBackground(n, XOf(length, fwntfirst, fscale));
}

void MapView::DrawChromosomes(const std::vector<int32_t>& lengths, int chromosomeCount,
                              int displayedCount) {
  ClearMap(chromosomeCount, displayedCount);
  for (int n = 1; n <= chromosomeCount; ++n) {
    DrawChromosome(n, lengths[static_cast<size_t>(n)]);
  }
}

void MapView::DrawSeparators() {
  FBitMap.DrawSeparators();
}

void MapView::VScrollBarChange() {
  Image.top = -VScrollBar.position;
  labImage.top = -VScrollBar.position;
}

}  // namespace strandelia
