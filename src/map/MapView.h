#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "map/MapPicture.h"
#include "ui/Controls.h"

namespace strandelia {

// The map bitmap with the geometry of the last sizing and the controls that follow it (scroll
// bar, map image, overlay, scale label).
class MapView {
 public:
  MapPicture FBitMap;
  int FCHEIGHT = 20;
  int32_t fscale = 12000;
  int32_t fwntfirst = 0;
  int32_t fwntlast = 0;
  ScrollBarState VScrollBar;
  Rect Image;
  Rect labImage;
  std::string lbScale = "Scale (nt/pixel): ";
  // Client size of the map panel and the scroll bar's width, as the window reports them.
  int panelWidth = 0;
  int panelHeight = 0;
  int scrollBarWidth = ScrollBarState::kWidth;

  MapView();

  void SizeMap(int chromosomeCount, int displayedCount);
  void ClearMap(int chromosomeCount, int displayedCount);
  // lengths[n] is the length of chromosome n (index 0 unused).
  void DrawChromosome(int n, int32_t length);
  void DrawChromosomes(const std::vector<int32_t>& lengths, int chromosomeCount,
                       int displayedCount);
  void DrawSeparators();
  // The geometry the drawers use, as the last sizing left it.
  DrawGeometry Geometry(int displayedCount) const;
  // Scrolls the map image and the overlay to the scroll bar's position.
  void VScrollBarChange();
};

}  // namespace strandelia
