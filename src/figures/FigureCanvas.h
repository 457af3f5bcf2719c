#pragma once

#include <string>
#include <string_view>

#include "raster/Bitmap.h"

namespace strandelia {

// Where a text's anchor point lies on it: its baseline's start, middle or end.
enum class TextAnchor { Start, Middle, End };

// What the map's words and figures draw on: the window's margin and ruler, and each figure
// format. Coordinates are in the canvas's units, y growing downwards.
class FigureCanvas {
 public:
  virtual ~FigureCanvas() = default;

  virtual void FillRect(double left, double top, double width, double height, Pixel colour) = 0;
  virtual void Line(double x1, double y1, double x2, double y2, double width, Pixel colour) = 0;
  virtual void Text(double x, double baseline, std::string_view text, double size,
                    TextAnchor anchor, Pixel colour) = 0;
  virtual double TextWidth(std::string_view text, double size) = 0;
};

// Text as every canvas can draw it: valid UTF-8 without control characters or noncharacters
// (U+FFFF and the like); a byte that is no UTF-8, a control character and a noncharacter each
// become U+FFFD (the map's files are decoded to UTF-8 as they are read).
std::string DrawableText(std::string_view text);

}  // namespace strandelia
