#pragma once

#include <string>

#include "ui/Bitmap.h"

namespace strandelia {

// A 24-bit Windows BMP: bottom-up rows, each padded to four bytes.
std::string EncodeBmp(const Bitmap& bitmap);

void SaveBmp(const Bitmap& bitmap, const std::string& path);

}  // namespace strandelia
