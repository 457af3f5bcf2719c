#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "geometry/MapGeometry.h"
#include "map/MapPicture.h"
#include "ui/Controls.h"

namespace strandelia {

// The scale label's text: "Scale: 12 nt/pixel", or at base level how many pixels a nucleotide
// takes, "Scale: 2.5 pixels/nt".
std::string ScaleLabel(const MapColumns& columns);

// The map bitmap with the geometry of the last sizing and the controls that follow it (scroll
// bar, map image, overlay, scale label).
class MapView {
 public:
  MapView();

  // The picture the drawing goes into.
  MapPicture& Picture() { return fPicture; }
  const MapPicture& Picture() const { return fPicture; }
  int RowHeight() const { return fRowHeight; }
  int32_t NtPerPixel() const { return fNtPerPixel; }
  void SetNtPerPixel(int32_t ntPerPixel) { fNtPerPixel = ntPerPixel; }
  int32_t FirstNt() const { return fFirstNt; }
  int32_t LastNt() const { return fLastNt; }
  void SetVisibleRange(int32_t firstNt, int32_t lastNt) {
    fFirstNt = firstNt;
    fLastNt = lastNt;
  }

  const ScrollBarState& ScrollBar() const { return fScrollBar; }
  void HideScrollBar() { fScrollBar.visible = false; }
  // Moves the scroll bar to position, held within its range, and scrolls the map image and the
  // overlay with it.
  void ScrollTo(int position);
  // Where the map image and its overlay lie in the panel.
  const Rect& ImageRect() const { return fImage; }
  const Rect& OverlayRect() const { return fOverlay; }
  const std::string& ScaleText() const { return fScaleText; }

  // Client size of the map panel and the scroll bar's width, as the window reports them.
  void SetPanelClientSize(int width, int height, int scrollBarWidth);
  int PanelWidth() const { return fPanelWidth; }
  int PanelHeight() const { return fPanelHeight; }
  int ScrollBarWidth() const { return fScrollBarWidth; }

  // Sizes the picture for layout: its height, and its width (less a scroll bar when it is taller
  // than the panel), which sets the scale.
  void SizeMap(const MapLayout& layout);
  void ClearMap(const MapLayout& layout);
  // lengths[n] is the length of chromosome n (index 0 unused).
  void DrawChromosome(int n, int32_t length);
  void DrawChromosomes(const std::vector<int32_t>& lengths, const MapLayout& layout);
  void DrawSeparators();
  // The geometry the drawers use, as the last sizing left it.
  DrawGeometry Geometry() const;
  // What the map's columns show, as the last sizing left them.
  MapColumns Columns() const { return {fFirstNt, fLastNt, fNtPerPixel, fPicture.Width()}; }
  const MapLayout& Layout() const { return fLayout; }

 private:
  void FollowScrollBar();

  MapPicture fPicture;
  MapLayout fLayout;
  int fRowHeight = kRowHeight;
  int32_t fNtPerPixel = 12000;
  int32_t fFirstNt = 0;
  int32_t fLastNt = 0;
  ScrollBarState fScrollBar;
  Rect fImage;
  Rect fOverlay;
  std::string fScaleText = "Scale (nt/pixel): ";
  int fPanelWidth = 0;
  int fPanelHeight = 0;
  int fScrollBarWidth = ScrollBarState::kWidth;
};

}  // namespace strandelia
