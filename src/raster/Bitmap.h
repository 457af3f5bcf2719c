#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace strandelia {

// A pixel as the screen stores it: 0xFFRRGGBB.
using Pixel = uint32_t;

constexpr Pixel PixelFromRgb(uint8_t r, uint8_t g, uint8_t b) {
  return 0xFF000000u | (uint32_t{r} << 16) | (uint32_t{g} << 8) | b;
}

// The program's own raster canvas. Fills exclude the right and bottom edges, lines exclude their
// end point, and everything outside the bitmap is clipped silently.
class Bitmap {
 public:
  // Beyond this many pixels a map cannot be held in memory; SetSize refuses it.
  static constexpr int64_t kMaxPixels = int64_t{1} << 29;

  int Width() const { return fWidth; }
  int Height() const { return fHeight; }

  // Resizes keeping nothing of the old picture (new pixels are white); throws UserError when
  // the size cannot be held.
  void SetSize(int width, int height);

  void FillRect(int left, int top, int right, int bottom, Pixel colour);
  void Line(int x1, int y1, int x2, int y2, Pixel colour);
  void SetPixel(int x, int y, Pixel colour);
  // Returns 0 outside the bitmap.
  Pixel PixelAt(int x, int y) const;
  // Pure white inside the bitmap; a point outside it has no colour and is never white.
  bool IsWhite(int x, int y) const {
    return x >= 0 && y >= 0 && x < fWidth && y < fHeight && (Row(y)[x] & 0xFFFFFF) == 0xFFFFFF;
  }

  const Pixel* Row(int y) const { return fPixels.data() + static_cast<size_t>(y) * fWidth; }
  Pixel* Row(int y) { return fPixels.data() + static_cast<size_t>(y) * fWidth; }
  const Pixel* Data() const { return fPixels.data(); }
  int BytesPerLine() const { return fWidth * 4; }

 private:
  int fWidth = 0;
  int fHeight = 0;
  std::vector<Pixel> fPixels;
};

}  // namespace strandelia
