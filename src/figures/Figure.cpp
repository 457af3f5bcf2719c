#include "figures/Figure.h"

#include <algorithm>
#include <cmath>

#include "base/Format.h"
#include "base/TextCase.h"
#include "base/UserError.h"
#include "figures/CairoCanvas.h"
#include "figures/FeatureLabels.h"
#include "figures/MapShapes.h"
#include "figures/SvgCanvas.h"
#include "geometry/NucleotideAxis.h"
#include "system/FileIo.h"

namespace strandelia {
namespace {

constexpr double kFontPoints = 9;
// Of the figure's width: the names take what they need up to that, nothing else wanting the room.
constexpr double kMostMarginShare = 1.0 / 3;

// Figure units per point.
double UnitsPerPoint(FigureFormat format, int dpi) {
  return format == FigureFormat::Png ? dpi / 72.0 : 1.0;
}

std::string LowerExtension(std::string_view path) {
  const size_t dot = path.rfind('.');
  const size_t slash = path.find_last_of("/\\");
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return "";
  return LowerAZ(path.substr(dot + 1));
}

// In points: the map as wide as on screen, the names as wide as they need up to a third of the
// whole, and a font's width of room on the right.
double DefaultWidth(FigureCanvas& measurer, const MapSubject& subject, int shownWidth) {
  const double map = std::max(shownWidth, 1) + kFontPoints;
  const double most = map * kMostMarginShare / (1 - kMostMarginShare);
  return map + MarginWidth(measurer, subject, kFontPoints, most);
}

void DrawFigure(FigureCanvas& canvas, const FigureLayout& layout, const MapSubject& subject,
                const MapPicture& map) {
  WordsPlacement at;
  at.left = layout.margin;
  at.top = layout.mapTop;
  at.xScale = layout.unitsPerColumn;
  at.yScale = layout.unitsPerRow;
  at.fontSize = layout.fontSize;
  DrawMapShapes(map, canvas, at, ColumnAxis(subject, map.Width()).Width());
  DrawFeatureLabels(canvas, subject, map.Width(), at, layout.mapTop, layout.height);
  DrawMarginNames(canvas, subject, layout.margin, at, layout.mapTop, layout.height);
  DrawRuler(canvas, subject, map.Width(), at, layout.rulerTop);
}

}  // namespace

std::optional<FigureFormat> FigureFormatOf(std::string_view path) {
  const std::string extension = LowerExtension(path);
  if (extension == "png") return FigureFormat::Png;
  if (extension == "svg") return FigureFormat::Svg;
  if (extension == "pdf") return FigureFormat::Pdf;
  return std::nullopt;
}

std::string UnknownFigureFormatMessage(const std::string& path) {
  return "The figure \"" + path + "\" needs a name ending in .png, .svg or .pdf";
}

FigureLayout LayOutFigure(const MapSubject& subject, FigureFormat format,
                          const FigureOptions& options, int shownWidth) {
  if (options.width < 0 || options.width > kWidestFigure) {
    throw UserError(Format("The figure's width must be from 1 to %d", kWidestFigure));
  }
  if (options.dpi < kLeastDpi || options.dpi > kMostDpi) {
    throw UserError(
        Format("The figure's resolution must be from %d to %d dpi", kLeastDpi, kMostDpi));
  }
  const double unit = UnitsPerPoint(format, options.dpi);
  FigureLayout layout;
  layout.fontSize = kFontPoints * unit;
  CairoTextMeasure measurer;
  // Rounded up, so that the map keeps the whole of its width.
  layout.width = options.width > 0 ? std::floor(options.width)
                                   : std::ceil(DefaultWidth(measurer, subject, shownWidth) * unit);
  layout.margin = MarginWidth(measurer, subject, layout.fontSize, layout.width * kMostMarginShare);
  const double mapWidth = std::floor(layout.width - layout.margin - layout.fontSize);
  if (mapWidth < 1) {
    throw UserError(
        Format("The figure is too narrow: %g is less than its names need", layout.width));
  }
  // The range fills the map's width whatever it is; the width sets only how finely the map is
  // drawn: at the least whole scale that gives no column less than a unit.
  const NucleotideAxis range(subject.first, subject.last, mapWidth);
  const int64_t span = range.Last() - range.First() + 1;
  const int64_t scale =
      std::max<int64_t>(1, static_cast<int64_t>(std::ceil(static_cast<double>(span) / mapWidth)));
  layout.scale = static_cast<int32_t>(scale);
  layout.columns = static_cast<int>((span + scale - 1) / scale);
  layout.unitsPerColumn = range.X(range.First() + scale);
  layout.unitsPerRow = unit;
  layout.rulerTop = layout.fontSize / 2;
  layout.mapTop = layout.rulerTop + RulerHeight(layout.fontSize);
  layout.height = std::ceil(layout.mapTop + static_cast<double>(LayoutOf(subject).MapHeight()) *
                                                layout.unitsPerRow);
  if (format == FigureFormat::Png && std::max(layout.width, layout.height) > kLargestPngSide) {
    throw UserError(
        Format("The figure would be %.0f x %.0f pixels; a PNG can be at most %d "
               "pixels on a side. Choose SVG or PDF, or a smaller width.",
               layout.width, layout.height, kLargestPngSide));
  }
  return layout;
}

void WriteFigure(const std::string& path, FigureFormat format, const FigureLayout& layout,
                 const MapSubject& subject, const MapPicture& map, int dpi) {
  std::string bytes;
  if (format == FigureFormat::Svg) {
    SvgCanvas canvas(layout.width, layout.height);
    DrawFigure(canvas, layout, subject, map);
    bytes = canvas.Finish();
  } else {
    CairoCanvas canvas(
        format == FigureFormat::Png ? CairoCanvas::Kind::Png : CairoCanvas::Kind::Pdf, layout.width,
        layout.height);
    DrawFigure(canvas, layout, subject, map);
    bytes = canvas.Finish(dpi);
  }
  AtomicFileWriter file(path);
  file.Write(bytes);
  file.Commit();
}

}  // namespace strandelia
