#include "map/MapViewport.h"

#include <algorithm>
#include <cstring>

namespace strandelia {

void MapViewport::Show(const MapPicture& picture, int top, int height) {
  const int wantFrom = std::clamp(top, 0, picture.Height());
  const int wantTo = std::clamp(top + std::max(height, 0), wantFrom, picture.Height());
  const bool same = fValid && fPicture.SameDrawing(picture) &&
                    fPicture.Width() == picture.Width() && fPicture.Height() == picture.Height();
  if (same && wantFrom >= fTop && wantTo <= fTop + fPixels.Height()) return;

  // A screenful of margin on each side.
  const int margin = std::max(height, 1);
  const int from = std::max(wantFrom - margin, 0);
  const int to = std::min(wantTo + margin, picture.Height());
  Bitmap pixels;
  pixels.SetSize(picture.Width(), to - from);
  int keptFrom = from;
  int keptTo = from;
  if (same) {
    keptFrom = std::max(from, fTop);
    keptTo = std::min(to, fTop + fPixels.Height());
    for (int y = keptFrom; y < keptTo; ++y) {
      std::memcpy(pixels.Row(y - from), fPixels.Row(y - fTop),
                  static_cast<size_t>(pixels.BytesPerLine()));
    }
  }
  fPicture = picture;
  fPixels = std::move(pixels);
  fTop = from;
  fValid = true;
  if (keptFrom >= keptTo) {
    RenderRows(from, to);
  } else {
    RenderRows(from, keptFrom);
    RenderRows(keptTo, to);
  }
}

void MapViewport::RenderRows(int from, int to) {
  if (from >= to) return;
  Bitmap strip;
  strip.SetSize(fPixels.Width(), to - from);
  fPicture.Render(0, from, strip);
  for (int y = from; y < to; ++y) {
    std::memcpy(fPixels.Row(y - fTop), strip.Row(y - from),
                static_cast<size_t>(fPixels.BytesPerLine()));
  }
}

}  // namespace strandelia
