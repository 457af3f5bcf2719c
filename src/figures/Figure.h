#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "figures/MapWords.h"
#include "map/MapPicture.h"

namespace strandelia {

enum class FigureFormat { Png, Svg, Pdf };

// The format a file name's extension names, in any letter case; none for another.
std::optional<FigureFormat> FigureFormatOf(std::string_view path);

// The message for a figure name of no known format.
std::string UnknownFigureFormatMessage(const std::string& path);

struct FigureOptions {
  // Pixels for PNG, points for SVG and PDF; 0 for the size of the map as shown.
  double width = 0;
  // Of a PNG.
  int dpi = 300;
};

// Where the parts of a figure lie, in the figure's units (pixels or points).
struct FigureLayout {
  double width = 0;
  double height = 0;
  double margin = 0;  // the names' width, left of the map
  double rulerTop = 0;
  double mapTop = 0;
  double fontSize = 0;
  double unitsPerRow = 1;  // figure units per map row
  double unitsPerColumn = 1;
  // The map is drawn scale nucleotides a column over columns columns, the last of which the
  // range may end inside: the figure shows the subject's range, whatever its width.
  int columns = 0;
  int32_t scale = 1;
};

constexpr int kLargestPngSide = 32767;
constexpr int kWidestFigure = 100000;
constexpr int kLeastDpi = 30;
constexpr int kMostDpi = 2400;

// Lays out a figure of the subject's range, whose map is shownWidth columns wide in the window.
// The subject's rowHeight is the map's; its scale is not yet known. Throws UserError for a width
// or resolution out of bounds, a width too narrow for the names and a PNG too large.
FigureLayout LayOutFigure(const MapSubject& subject, FigureFormat format,
                          const FigureOptions& options, int shownWidth);

// Writes the figure: the map, drawn at the layout's columns and scale, with the names and the
// ruler. Throws UserError when the file cannot be written or cairo fails.
void WriteFigure(const std::string& path, FigureFormat format, const FigureLayout& layout,
                 const MapSubject& subject, const MapPicture& map, int dpi);

}  // namespace strandelia
