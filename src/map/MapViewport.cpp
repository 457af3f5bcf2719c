#include "map/MapViewport.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace strandelia {

void MapViewport::Show(const MapPicture& picture, int top, int height) {
  const int wantFrom = std::clamp(top, 0, picture.Height());
  const int wantTo = std::clamp(top + std::max(height, 0), wantFrom, picture.Height());
  const bool same = fValid && fPicture.SameDrawing(picture) &&
                    fPicture.Width() == picture.Width() && fPicture.Height() == picture.Height();
  if (same && wantFrom >= fTop && wantTo <= fTop + fPixels.Height()) return;

  // A screenful of margin on each side once the drawing is scrolled; a new drawing shows at
  // once, and its margin is rendered by the first scroll.
  const int margin = same ? std::max(height, 1) : 0;
  const int from = std::max(wantFrom - margin, 0);
  const int to = std::min(wantTo + margin, picture.Height());
  // The last pixels but one are drawn over: fresh memory for every screenful costs a fault a
  // page, which a tall map feels.
  Bitmap pixels = std::move(fSpare);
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
  std::swap(fPixels, pixels);
  fSpare = std::move(pixels);
  fTop = from;
  fValid = true;
  if (keptFrom >= keptTo) {
    fPicture.Render(0, from, fPixels);
  } else {
    RenderRows(from, keptFrom);
    RenderRows(keptTo, to);
  }
}

void MapViewport::RenderRows(int from, int to) {
  if (from >= to) return;
  fStrip.SetSize(fPixels.Width(), to - from);
  fPicture.Render(0, from, fStrip);
  for (int y = from; y < to; ++y) {
    std::memcpy(fPixels.Row(y - fTop), fStrip.Row(y - from),
                static_cast<size_t>(fPixels.BytesPerLine()));
  }
}

}  // namespace strandelia
