#pragma once

#include <array>

#include "raster/Bitmap.h"

namespace strandelia {

constexpr int kSystemColourCount = 31;

// The desktop colours a picture was drawn with, by system colour index.
using SystemPalette = std::array<Pixel, 256>;

// The desktop colours of Windows' default scheme, used where no desktop supplies its own
// (the batch mode); an index outside the scheme is black.
Pixel ClassicSystemColour(int index);

}  // namespace strandelia
