#include "qt/MapWordsBars.h"

#include <QFontInfo>
#include <QPainter>

#include "figures/MapWords.h"
#include "qt/QtCanvas.h"
#include "viewer/Viewer.h"

namespace strandelia {
namespace {

// In widths of the font: room for an id and a caption of about ten characters each. The width
// never follows the names, so that choosing a track never narrows the map.
constexpr double kMarginEms = 13;

double FontPixels(const QWidget& widget) {
  return QFontInfo(widget.font()).pixelSize();
}

// Map columns are device pixels and map rows logical ones; the bars paint in logical pixels.
WordsPlacement PlacementOf(const QWidget& widget, const Viewer& viewer, double left) {
  WordsPlacement at;
  at.left = left;
  at.top = viewer.Map().ImageRect().top;
  at.xScale = 1 / widget.devicePixelRatioF();
  at.yScale = 1;
  at.fontSize = FontPixels(widget);
  return at;
}

}  // namespace

NameMargin::NameMargin(const Viewer& viewer, QWidget* parent) : QWidget(parent), fViewer(viewer) {
  setFixedWidth(qRound(FontPixels(*this) * kMarginEms));
}

void NameMargin::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  QtCanvas canvas(&painter, font());
  DrawMarginNames(canvas, fViewer.Subject(), width(), PlacementOf(*this, fViewer, width()), 0,
                  height());
}

RulerBar::RulerBar(const Viewer& viewer, QWidget* parent) : QWidget(parent), fViewer(viewer) {
  setFixedHeight(qCeil(RulerHeight(FontPixels(*this))));
}

void RulerBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  QtCanvas canvas(&painter, font());
  DrawRuler(canvas, fViewer.Subject(), fViewer.Picture().Width(), PlacementOf(*this, fViewer, 0),
            0);
}

}  // namespace strandelia
