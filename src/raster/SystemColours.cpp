/*
 * Maps a system colour index to its colour in a fixed table of Windows' default scheme, for
 * pictures drawn where no desktop supplies its own colours; the table has one entry for each of
 * the kSystemColourCount indices.
 */
#include "raster/SystemColours.h"

#include <array>

namespace strandelia {
namespace {

// Windows' default scheme, index by index.
constexpr std::array<Pixel, kSystemColourCount> kClassicScheme = {
    PixelFromRgb(200, 200, 200), PixelFromRgb(0, 0, 0),       PixelFromRgb(153, 180, 209),
    PixelFromRgb(191, 205, 219), PixelFromRgb(240, 240, 240), PixelFromRgb(255, 255, 255),
    PixelFromRgb(100, 100, 100), PixelFromRgb(0, 0, 0),       PixelFromRgb(0, 0, 0),
    PixelFromRgb(0, 0, 0),       PixelFromRgb(180, 180, 180), PixelFromRgb(244, 247, 252),
    PixelFromRgb(171, 171, 171), PixelFromRgb(0, 120, 215),   PixelFromRgb(255, 255, 255),
    PixelFromRgb(240, 240, 240), PixelFromRgb(160, 160, 160), PixelFromRgb(109, 109, 109),
    PixelFromRgb(0, 0, 0),       PixelFromRgb(0, 0, 0),       PixelFromRgb(255, 255, 255),
    PixelFromRgb(105, 105, 105), PixelFromRgb(227, 227, 227), PixelFromRgb(0, 0, 0),
    PixelFromRgb(255, 255, 225), PixelFromRgb(0, 0, 0),       PixelFromRgb(0, 102, 204),
    PixelFromRgb(185, 209, 234), PixelFromRgb(215, 228, 242), PixelFromRgb(0, 120, 215),
    PixelFromRgb(240, 240, 240)};

}  // namespace

Pixel ClassicSystemColour(int index) {
  // Indices 0 to 30 read the table; any other, such as -1 or 31, gives black instead of reading
  // outside the array.
  if (index < 0 || index >= kSystemColourCount) return PixelFromRgb(0, 0, 0);
  // The index is non-negative here, so the conversion to size_t keeps its value.
  return kClassicScheme[static_cast<size_t>(index)];
}

}  // namespace strandelia
