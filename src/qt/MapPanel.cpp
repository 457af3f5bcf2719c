#include "qt/MapPanel.h"

#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "fMain.h"
#include "navigation/WheelZoom.h"
#include "qt/HandlerQueue.h"
#include "ui/DisplayText.h"

namespace strandelia {
namespace {

ShiftState ShiftOf(const QMouseEvent& event) {
  const Qt::KeyboardModifiers keys = event.modifiers();
  const Qt::MouseButtons buttons = event.buttons();
  ShiftState state;
  state.shift = keys.testFlag(Qt::ShiftModifier);
  state.ctrl = keys.testFlag(Qt::ControlModifier);
  state.alt = keys.testFlag(Qt::AltModifier);
  state.left = buttons.testFlag(Qt::LeftButton);
  state.right = buttons.testFlag(Qt::RightButton);
  state.middle = buttons.testFlag(Qt::MiddleButton);
  return state;
}

std::optional<MouseButton> ButtonOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return MouseButton::Left;
    case Qt::RightButton:
      return MouseButton::Right;
    case Qt::MiddleButton:
      return MouseButton::Middle;
    default:
      return std::nullopt;
  }
}

// The pixels a 1-px outline of the rectangle covers, edges included.
QRegion OutlineRegion(const QRect& outline) {
  const QRect box = outline.adjusted(0, 0, 1, 1);
  QRegion region(box);
  if (box.width() > 2 && box.height() > 2) region -= box.adjusted(1, 1, -1, -1);
  return region;
}

}  // namespace

MapPanel::MapPanel(TForm1& form, HandlerQueue& handlers, QWidget* parent)
    : QWidget(parent),
      fForm(form),
      fHandlers(handlers),
      fScrollBar(new QScrollBar(Qt::Vertical, this)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  // The status line reads out what lies under the pointer without a button held.
  setMouseTracking(true);
  fScrollBar->hide();
  fScrollBar->setToolTip("Scrolls the map, as the wheel over it does");
  connect(fScrollBar, &QScrollBar::valueChanged, this, &MapPanel::scrollBarMoved);
}

void MapPanel::syncFromModel() {
  const ScrollBarState& state = fForm.fMap.VScrollBar;
  {
    // Only the user's moves are events for the form.
    const QSignalBlocker blocker(fScrollBar);
    fScrollBar->setRange(state.min, state.max);
    fScrollBar->setPageStep(state.largeChange);
    fScrollBar->setSingleStep(state.smallChange);
    fScrollBar->setValue(state.position);
  }
  fScrollBar->setVisible(state.visible);
  const Rect& image = fForm.fMap.Image;
  if (image.left != fShownImage.left || image.top != fShownImage.top ||
      image.width != fShownImage.width || image.height != fShownImage.height) {
    fShownImage = image;
    update();
  }
  // Only the outlines change as the band moves; the picture under them is repainted as it is.
  const std::optional<QRect> band = bandOutline();
  if (band != fShownBand) {
    if (fShownBand) update(OutlineRegion(logicalRect(*fShownBand)));
    if (band) update(OutlineRegion(logicalRect(*band)));
    fShownBand = band;
  }
}

std::optional<QRect> MapPanel::bandOutline() const {
  if (!fForm.fBandVisible) return std::nullopt;
  const QPoint image(fForm.fMap.Image.left, fForm.fMap.Image.top);
  const QPoint origin(fForm.fOrigin.x, fForm.fOrigin.y);
  const QPoint far(fForm.fMovePt.x, fForm.fMovePt.y);
  return QRect(image + QPoint(std::min(origin.x(), far.x()), std::min(origin.y(), far.y())),
               QSize(std::abs(far.x() - origin.x()), std::abs(far.y() - origin.y())));
}

void MapPanel::paintEvent(QPaintEvent* event) {
  // Moved to a screen of another pixel ratio: the logical size is the same, the map's is not.
  if (deviceSize() != fReportedSize) scheduleRedraw();
  QPainter painter(this);
  painter.fillRect(event->rect(), Qt::white);
  const qreal ratio = devicePixelRatioF();
  painter.scale(1 / ratio, 1 / ratio);
  paintPicture(painter);
  if (const std::optional<QRect> band = bandOutline()) {
    // White in difference mode inverts what lies under the pen, so the band shows on any colour.
    painter.setCompositionMode(QPainter::CompositionMode_Difference);
    painter.setPen(QPen(Qt::white, 0, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(*band);
  }
}

void MapPanel::paintPicture(QPainter& painter) {
  // Panel row p shows picture row p - Image.top: only the rows under the panel are rendered.
  fViewport.Show(fForm.Picture(), -fForm.fMap.Image.top, deviceSize().height());
  const Bitmap& pixels = fViewport.Pixels();
  if (pixels.Width() <= 0 || pixels.Height() <= 0) return;
  // The bitmap's pixels are already 0xFFRRGGBB, so the image only wraps them.
  const QImage image(reinterpret_cast<const uchar*>(pixels.Data()), pixels.Width(), pixels.Height(),
                     pixels.BytesPerLine(), QImage::Format_RGB32);
  painter.drawImage(QPoint(fForm.fMap.Image.left, fForm.fMap.Image.top + fViewport.Top()), image);
}

void MapPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fScrollBar->setGeometry(width() - ScrollBarState::kWidth, 0, ScrollBarState::kWidth, height());
  scheduleRedraw();
}

void MapPanel::scheduleRedraw() {
  // The redraw may show a box, whose loop must not run inside the toolkit's layout; a burst of
  // resizes redraws once, at the last size.
  fHandlers.post(this, [this] {
    reportSize();
    fForm.Run([this] { fForm.panScrollResize(); });
  });
}

void MapPanel::reportSize() {
  fReportedSize = deviceSize();
  const int scrollBarWidth = qRound(ScrollBarState::kWidth * devicePixelRatioF());
  fForm.SetPanelClientSize(fReportedSize.width(), fReportedSize.height(), scrollBarWidth);
}

QSize MapPanel::deviceSize() const {
  return (QSizeF(size()) * devicePixelRatioF()).toSize();
}

QPoint MapPanel::devicePoint(const QPointF& position) const {
  const QPointF device = position * devicePixelRatioF();
  return QPoint(static_cast<int>(std::floor(device.x())), static_cast<int>(std::floor(device.y())));
}

QRect MapPanel::logicalRect(const QRect& device) const {
  const qreal ratio = devicePixelRatioF();
  // The outline covers its right and bottom edges too.
  return QRectF(device.x() / ratio, device.y() / ratio, (device.width() + 1) / ratio,
                (device.height() + 1) / ratio)
      .toAlignedRect()
      .adjusted(0, 0, -1, -1);
}

void MapPanel::scrollBarMoved(int position) {
  fForm.fMap.VScrollBar.position = position;
  fForm.Run([this] { fForm.VScrollBarChange(); });
  update();
}

QRect MapPanel::mapArea() const {
  const Rect& overlay = fForm.fMap.labImage;
  return QRect(overlay.left, overlay.top, overlay.width, overlay.height);
}

QPoint MapPanel::toMap(const QPointF& position) const {
  return devicePoint(position) - QPoint(fForm.fMap.Image.left, fForm.fMap.Image.top);
}

void MapPanel::mousePressEvent(QMouseEvent* event) {
  const std::optional<MouseButton> button = ButtonOf(event->button());
  if (!button || (!fCaptured && !mapArea().contains(devicePoint(event->position())))) return;
  fCaptured = true;
  const QPoint at = toMap(event->position());
  const ShiftState shift = ShiftOf(*event);
  fForm.Run([&] { fForm.ImageMouseDown(*button, shift, at.x(), at.y()); });
}

void MapPanel::mouseMoveEvent(QMouseEvent* event) {
  // Qt keeps sending moves here while a button is held, wherever the pointer goes.
  if (!fCaptured && !mapArea().contains(devicePoint(event->position()))) return;
  const QPoint at = toMap(event->position());
  const ShiftState shift = ShiftOf(*event);
  fForm.Run([&] { fForm.ImageMouseMove(shift, at.x(), at.y()); });
}

void MapPanel::mouseReleaseEvent(QMouseEvent* event) {
  const std::optional<MouseButton> button = ButtonOf(event->button());
  if (!button || !fCaptured) return;
  if (event->buttons() == Qt::NoButton) fCaptured = false;
  const QPoint at = toMap(event->position());
  const ShiftState shift = ShiftOf(*event);
  fForm.Run([&] { fForm.ImageMouseUp(*button, shift, at.x(), at.y()); });
}

void MapPanel::wheelEvent(QWheelEvent* event) {
  event->accept();
  const QPoint delta = event->angleDelta();
  // Some desktops turn a wheel held with Shift into a horizontal one.
  fWheelAngle += delta.y() != 0 ? delta.y() : delta.x();
  const int steps = fWheelAngle / QWheelEvent::DefaultDeltasPerStep;
  if (steps == 0) return;
  fWheelAngle -= steps * QWheelEvent::DefaultDeltasPerStep;
  if (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) {
    zoomAt(toMap(event->position()), steps);
  } else if (fScrollBar->isVisible()) {
    // As many rows as the desktop scrolls lines.
    fScrollBar->setValue(fScrollBar->value() -
                         steps * QApplication::wheelScrollLines() * fForm.fMap.FCHEIGHT);
  }
}

void MapPanel::zoomAt(const QPoint& at, int steps) {
  const MapView& map = fForm.fMap;
  if (!fForm.fInitialised || map.fscale <= 0) return;
  const auto range =
      WheelZoomRange(map.fwntfirst, map.fwntlast, NucleotideAt(at.x(), map.fscale, map.fwntfirst),
                     steps, fForm.FMAXCHROMLEN, map.labImage.width);
  if (range) fForm.Run([this, &range] { fForm.ZoomTo(range->first, range->second); });
}

bool MapPanel::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  QToolTip::showText(help->globalPos(), placeText(help->pos()), this);
  return true;
}

QString MapPanel::placeText(const QPoint& position) const {
  const QPoint at = toMap(position);
  const std::optional<MapPlace> place =
      mapArea().contains(devicePoint(position)) ? fForm.PlaceAt(at.x(), at.y()) : std::nullopt;
  if (!place) return "Drag to list a region; Shift-drag, Shift+wheel or Ctrl+wheel to zoom";
  QString text = QString("%1: nt %2-%3")
                     .arg(QString::fromStdString(LabelTextForDisplay(place->id)))
                     .arg(place->first)
                     .arg(place->last);
  if (place->track != nullptr) text += '\n' + QString::fromStdString(*place->track);
  return text;
}

}  // namespace strandelia
