#pragma once

#include "navigation/Pointer.h"

namespace strandelia {

// The rubber band a left drag pulls over the map: drawn over the picture, never into the map
// bitmap.
class DragBand {
 public:
  // The left button went down at a point; a band left from an earlier drag goes.
  void Begin(Point at) {
    fDragging = true;
    if (fShownBefore) fVisible = false;
    fStart = at;
    fEnd = at;
  }
  // The pointer moved to a point with the button held: the band shows up to it.
  void MoveTo(Point at) {
    fEnd = at;
    fVisible = true;
  }
  // The button went up.
  void Finish() {
    fDragging = false;
    fShownBefore = true;
  }
  void Hide() { fVisible = false; }
  void Cancel() { fDragging = false; }

  bool Dragging() const { return fDragging; }
  bool Visible() const { return fVisible; }
  Point Start() const { return fStart; }
  Point End() const { return fEnd; }

 private:
  bool fDragging = false;
  bool fShownBefore = false;
  bool fVisible = false;
  Point fStart;
  Point fEnd;
};

}  // namespace strandelia
