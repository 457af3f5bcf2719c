#pragma once

#include <string>

#include "figures/CairoCanvas.h"
#include "figures/FigureCanvas.h"

namespace strandelia {

// An SVG of width x height points. Text is set as <text> elements, so that a vector editor can
// change it and a search finds it; runs of shapes of one colour share a group.
class SvgCanvas final : public FigureCanvas {
 public:
  SvgCanvas(double width, double height);

  void FillRect(double left, double top, double width, double height, Pixel colour) override;
  void Line(double x1, double y1, double x2, double y2, double width, Pixel colour) override;
  void Text(double x, double baseline, std::string_view text, double size, TextAnchor anchor,
            Pixel colour) override;
  double TextWidth(std::string_view text, double size) override;

  // Ends the drawing; the file's text.
  std::string Finish();

 private:
  void Fill(Pixel colour);

  std::string fText;
  bool fInGroup = false;
  Pixel fGroupColour = 0;
  CairoTextMeasure fMeasure;
};

}  // namespace strandelia
