#pragma once

#include <QFont>

#include "figures/FigureCanvas.h"

class QPainter;

namespace strandelia {

// The words around the map drawn by a QPainter, in the window's font: coordinates in the
// painter's units, text sizes in pixels. Without a painter it only measures.
class QtCanvas final : public FigureCanvas {
 public:
  QtCanvas(QPainter* painter, QFont font);

  void FillRect(double left, double top, double width, double height, Pixel colour) override;
  void Line(double x1, double y1, double x2, double y2, double width, Pixel colour) override;
  void Text(double x, double baseline, std::string_view text, double size, TextAnchor anchor,
            Pixel colour) override;
  double TextWidth(std::string_view text, double size) override;

 private:
  const QFont& FontOf(double size);

  QPainter* fPainter;
  QFont fFont;
};

}  // namespace strandelia
