/*
 * Draws the figure's rectangles, lines and text with a QPainter, keeping one QFont that is resized
 * only when a call asks for a different pixel size. With a null painter every drawing call returns
 * at once, while TextWidth still measures through the same font, so text can be laid out without
 * painting anything. All text passes through DrawableText before Qt sees it.
 */
#include "qt/QtCanvas.h"

#include <QFontMetricsF>
#include <QPainter>

namespace strandelia {
namespace {

QColor ColourOf(Pixel colour) {
  return QColor::fromRgb(colour);
}

QString TextOf(std::string_view text) {
  return QString::fromStdString(DrawableText(text));
}

QFont Sized(QFont font, double size) {
  // Rounded to whole pixels and never below 1, so a size of 0.3, which rounds to 0, still gives a
  // 1-pixel font.
  font.setPixelSize(std::max(1, qRound(size)));
  return font;
}

}  // namespace

QtCanvas::QtCanvas(QPainter* painter, QFont font) : fPainter(painter), fFont(std::move(font)) {}

const QFont& QtCanvas::FontOf(double size) {
  // Compared after the same rounding, so sizes 11.6 and 12.2 both reuse the 12-pixel font without
  // making a new one.
  if (fFont.pixelSize() != std::max(1, qRound(size))) fFont = Sized(fFont, size);
  return fFont;
}

void QtCanvas::FillRect(double left, double top, double width, double height, Pixel colour) {
  if (fPainter == nullptr) return;
  fPainter->fillRect(QRectF(left, top, width, height), ColourOf(colour));
}

void QtCanvas::Line(double x1, double y1, double x2, double y2, double width, Pixel colour) {
  if (fPainter == nullptr) return;
  fPainter->setPen(QPen(ColourOf(colour), width));
  fPainter->drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void QtCanvas::Text(double x, double baseline, std::string_view text, double size,
                    TextAnchor anchor, Pixel colour) {
  if (fPainter == nullptr) return;
  const QString string = TextOf(text);
  fPainter->setFont(FontOf(size));
  if (anchor != TextAnchor::Start) {
    // fFont already has this size, because FontOf has just set it.
    const double width = QFontMetricsF(fFont).horizontalAdvance(string);
    // For text 40 wide at x 100, Middle draws from 80 and any other non-Start anchor draws from
    // 60.
    x -= anchor == TextAnchor::Middle ? width / 2 : width;
  }
  fPainter->setPen(ColourOf(colour));
  fPainter->drawText(QPointF(x, baseline), string);
}

double QtCanvas::TextWidth(std::string_view text, double size) {
  return QFontMetricsF(FontOf(size)).horizontalAdvance(TextOf(text));
}

}  // namespace strandelia
