#pragma once

#include "map/MapPicture.h"
#include "raster/Bitmap.h"

namespace strandelia {

// The rows of a picture that can be on screen, as pixels, with a margin above and below so
// that scrolling a little renders nothing. Rows stay while the picture shows the same drawing;
// scrolling renders only the rows that come into the margin.
class MapViewport {
 public:
  // Makes rows [top, top + height) of picture available (those inside the picture).
  void Show(const MapPicture& picture, int top, int height);
  // Rows from Top() on, all as wide as the picture.
  const Bitmap& Pixels() const { return fPixels; }
  int Top() const { return fTop; }

 private:
  void RenderRows(int from, int to);

  MapPicture fPicture;
  Bitmap fPixels;
  // Memory drawn into again: the pixels shown before, and the rows being rendered.
  Bitmap fSpare;
  Bitmap fStrip;
  int fTop = 0;
  bool fValid = false;
};

}  // namespace strandelia
