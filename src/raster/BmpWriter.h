#pragma once

#include <functional>
#include <string>

#include "raster/Bitmap.h"

namespace strandelia {

// Renders rows [top, top + strip.Height()) of a picture into strip, which is as wide as the
// picture.
using StripRenderer = std::function<void(int top, Bitmap& strip)>;

// A 24-bit Windows BMP: bottom-up rows, each padded to four bytes.
std::string EncodeBmp(const Bitmap& bitmap);

void SaveBmp(const Bitmap& bitmap, const std::string& path);

// Writes a width x height picture as a 24-bit BMP, rendering it in strips from the bottom up so
// that it is never held whole. Throws UserError, writing nothing, for a picture a BMP file cannot
// hold (its sizes are 32-bit), and when the file cannot be created.
void SaveBmp(int width, int height, const StripRenderer& render, const std::string& path);

}  // namespace strandelia
