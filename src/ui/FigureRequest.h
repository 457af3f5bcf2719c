#pragma once

#include <string>

namespace strandelia {

// What the user asks a figure to be: where it goes (its extension names the format), the map as
// shown or the whole genome, its width (pixels for PNG, points otherwise; 0 for the map's own) and
// a PNG's resolution.
struct FigureRequest {
  std::string path;
  bool wholeGenome = false;
  int width = 0;
  int dpi = 300;
};

}  // namespace strandelia
