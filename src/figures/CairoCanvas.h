#pragma once

#include <cairo.h>

#include <string>

#include "figures/FigureCanvas.h"

namespace strandelia {

// The font every figure's text is set in, and measured in for the layout.
inline constexpr const char* kFigureFont = "DejaVu Sans";

// A canvas that draws nothing and measures text as cairo sets it in kFigureFont: for laying out
// a figure, and for a figure whose text another writer sets.
class CairoTextMeasure final : public FigureCanvas {
 public:
  CairoTextMeasure();
  ~CairoTextMeasure() override;
  CairoTextMeasure(const CairoTextMeasure&) = delete;
  CairoTextMeasure& operator=(const CairoTextMeasure&) = delete;

  void FillRect(double, double, double, double, Pixel) override {}
  void Line(double, double, double, double, double, Pixel) override {}
  void Text(double, double, std::string_view, double, TextAnchor, Pixel) override {}
  double TextWidth(std::string_view text, double size) override;

 private:
  cairo_surface_t* fSurface;
  cairo_t* fCairo;
};

// A PNG of width x height pixels or a PDF of width x height points, drawn by cairo. PDF text stays
// text, with its font embedded.
class CairoCanvas final : public FigureCanvas {
 public:
  enum class Kind { Png, Pdf };
  CairoCanvas(Kind kind, double width, double height);
  ~CairoCanvas() override;
  CairoCanvas(const CairoCanvas&) = delete;
  CairoCanvas& operator=(const CairoCanvas&) = delete;

  void FillRect(double left, double top, double width, double height, Pixel colour) override;
  void Line(double x1, double y1, double x2, double y2, double width, Pixel colour) override;
  void Text(double x, double baseline, std::string_view text, double size, TextAnchor anchor,
            Pixel colour) override;
  double TextWidth(std::string_view text, double size) override;

  // Ends the drawing; the file's bytes. A PNG says it has dpi dots per inch.
  std::string Finish(int dpi);

 private:
  Kind fKind;
  std::string fBytes;
  cairo_surface_t* fSurface;
  cairo_t* fCairo;
};

}  // namespace strandelia
