#include "raster/Bitmap.h"

#include <algorithm>
#include <cstdlib>

#include "base/Format.h"
#include "base/UserError.h"

namespace strandelia {

void Bitmap::SetSize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == fWidth && height == fHeight) return;
  if (int64_t{width} * height > kMaxPixels) {
    throw UserError(Format(
        "The map is too large to draw: %d x %d pixels. Display fewer tracks or make the window "
        "narrower.",
        width, height));
  }
  fPixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height),
                 PixelFromRgb(255, 255, 255));
  fWidth = width;
  fHeight = height;
}

void Bitmap::FillRect(int left, int top, int right, int bottom, Pixel colour) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, fWidth);
  bottom = std::min(bottom, fHeight);
  if (left >= right || top >= bottom) return;
  // Locals, because a pixel store could alias the size fields and force their reload per row.
  const size_t stride = static_cast<size_t>(fWidth);
  const size_t columns = static_cast<size_t>(right - left);
  Pixel* row = Row(top) + left;
  // Track features are mostly one to a few columns wide at whole-genome scales, where a plain
  // loop beats the set-up of a vectorised fill.
  if (columns <= 4) {
    for (int y = top; y < bottom; ++y, row += stride) {
      for (size_t x = 0; x < columns; ++x) row[x] = colour;
    }
    return;
  }
  for (int y = top; y < bottom; ++y, row += stride) std::fill_n(row, columns, colour);
}

void Bitmap::SetPixel(int x, int y, Pixel colour) {
  if (x >= 0 && y >= 0 && x < fWidth && y < fHeight) Row(y)[x] = colour;
}

Pixel Bitmap::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= fWidth || y >= fHeight) return 0;
  return Row(y)[x];
}

void Bitmap::Line(int x1, int y1, int x2, int y2, Pixel colour) {
  if (x1 == x2) {
    // The common case in track drawing: a vertical stroke of one row.
    if (x1 < 0 || x1 >= fWidth) return;
    const int step = y2 > y1 ? 1 : -1;
    for (int y = y1; y != y2; y += step) SetPixel(x1, y, colour);
    return;
  }
  if (y1 == y2) {
    // Checked here so that the exclusive edges below cannot overflow at the int limits.
    if (y1 < 0 || y1 >= fHeight) return;
    if (x2 > x1) {
      FillRect(x1, y1, x2, y1 + 1, colour);
    } else {
      FillRect(x2 + 1, y1, std::min(x1, fWidth) + 1, y1 + 1, colour);
    }
    return;
  }
  // Bresenham, stopping before the end point.
  int64_t dx = std::llabs(int64_t{x2} - x1);
  int64_t dy = -std::llabs(int64_t{y2} - y1);
  const int sx = x1 < x2 ? 1 : -1;
  const int sy = y1 < y2 ? 1 : -1;
  int64_t error = dx + dy;
  int x = x1;
  int y = y1;
  while (x != x2 || y != y2) {
    SetPixel(x, y, colour);
    const int64_t twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += sx;
    }
    if (twice <= dx) {
      error += dx;
      y += sy;
    }
  }
}

}  // namespace strandelia
