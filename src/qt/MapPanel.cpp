/*
 * Shows the viewer's map picture in a Qt widget and turns the widget's mouse, wheel, key and
 * tooltip events into viewer calls made through fViewer.Run. Positions use two scales: map x
 * counts device pixels, which is logical x times the device pixel ratio, while map y counts
 * logical pixels. Painting therefore scales x by 1 / ratio, and pointer positions multiply x by
 * the ratio. syncFromModel copies the scroll bar state, repaints everything when the image moved,
 * and repaints only the pixels of the old and new band outlines. Size changes are posted to the
 * handler queue, so the viewer hears them outside Qt's layout.
 */
#include "qt/MapPanel.h"

#include <QApplication>
#include <QFontInfo>
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/Format.h"
#include "figures/FeatureLabels.h"
#include "geometry/MapGeometry.h"
#include "navigation/WheelZoom.h"
#include "qt/HandlerQueue.h"
#include "qt/QtCanvas.h"
#include "ui/DisplayText.h"
#include "viewer/Viewer.h"

namespace strandelia {
namespace {

// How long the band gone to stays outlined.
constexpr int kGoToMarkMs = 1500;

// Holds the modifiers and the buttons held at the time of the event; for a press, Qt counts the
// pressed button as held.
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

// Other buttons, such as back and forward, give none, and press and release ignore them.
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
  // A 1-px drawRect of a QRect covers one column and one row past its width and height. For
  // example, (10, 10, 4, 3) covers a 5 by 4 box, and the hollow 3 by 2 inside is removed. Boxes
  // two pixels wide or high have no interior and are kept whole.
  const QRect box = outline.adjusted(0, 0, 1, 1);
  QRegion region(box);
  if (box.width() > 2 && box.height() > 2) region -= box.adjusted(1, 1, -1, -1);
  return region;
}

}  // namespace

MapPanel::MapPanel(Viewer& viewer, HandlerQueue& handlers, QWidget* parent)
    : QWidget(parent),
      fViewer(viewer),
      fHandlers(handlers),
      fScrollBar(new QScrollBar(Qt::Vertical, this)) {
  // paintEvent fills its whole dirty rectangle with white first, so Qt can skip erasing the
  // background.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // The map takes the keys that move it, and gives the window's shortcuts to no text field.
  setFocusPolicy(Qt::StrongFocus);
  // The status line reads out what lies under the pointer without a button held.
  setMouseTracking(true);
  // The scroll bar stays hidden until syncFromModel applies the model's visible flag.
  fScrollBar->hide();
  fScrollBar->setToolTip("Scrolls the map, as the wheel over it does");
  connect(fScrollBar, &QScrollBar::valueChanged, this, &MapPanel::scrollBarMoved);
}

void MapPanel::syncFromModel() {
  // A go-to count that differs from the last sync starts a new mark. Each timer carries the count
  // it was started for, so an earlier timer that fires after a newer go-to leaves the newer mark
  // alone.
  if (fViewer.GoToCount() != fMarkedGoTo) {
    fMarkedGoTo = fViewer.GoToCount();
    fMarking = true;
    update();
    QTimer::singleShot(kGoToMarkMs, this, [this, count = fMarkedGoTo] {
      if (count != fMarkedGoTo) return;
      fMarking = false;
      update();
    });
  }
  const ScrollBarState& state = fViewer.Map().ScrollBar();
  {
    // Only the user's moves are events for the viewer.
    const QSignalBlocker blocker(fScrollBar);
    // Because the signals are blocked, these settings do not come back to the viewer through
    // scrollBarMoved.
    fScrollBar->setRange(state.min, state.max);
    fScrollBar->setPageStep(state.largeChange);
    fScrollBar->setSingleStep(state.smallChange);
    fScrollBar->setValue(state.position);
  }
  fScrollBar->setVisible(state.visible);
  const Rect& image = fViewer.Map().ImageRect();
  // A moved or resized image shifts every row and column, so both the panel and its companions are
  // repainted in full.
  if (image.left != fShownImage.left || image.top != fShownImage.top ||
      image.width != fShownImage.width || image.height != fShownImage.height) {
    fShownImage = image;
    update();
    updateCompanions();
  }
  // Only the outlines change as the band moves; the picture under them is repainted as it is.
  const std::optional<QRect> band = bandOutline();
  // The old outline's pixels are invalidated so the picture covers them again, and the new
  // outline's pixels are invalidated so it gets drawn.
  if (band != fShownBand) {
    if (fShownBand) update(OutlineRegion(logicalRect(*fShownBand)));
    if (band) update(OutlineRegion(logicalRect(*band)));
    fShownBand = band;
  }
}

std::optional<QRect> MapPanel::bandOutline() const {
  if (!fViewer.Band().Visible()) return std::nullopt;
  const QPoint image(fViewer.Map().ImageRect().left, fViewer.Map().ImageRect().top);
  const QPoint origin(fViewer.Band().Start().x, fViewer.Band().Start().y);
  const QPoint far(fViewer.Band().End().x, fViewer.Band().End().y);
  // The band's start and end are normalised into a rectangle and offset by the image's corner. For
  // example, image (0, -40), start (30, 50) and end (10, 20) give (10, -20) with size 20 by 30.
  // Equal start and end give an empty size.
  return QRect(image + QPoint(std::min(origin.x(), far.x()), std::min(origin.y(), far.y())),
               QSize(std::abs(far.x() - origin.x()), std::abs(far.y() - origin.y())));
}

void MapPanel::paintEvent(QPaintEvent* event) {
  // Moved to a screen of another pixel ratio: the logical size is the same, the map's is not.
  if (mapSize() != fReportedSize) scheduleRedraw();
  QPainter painter(this);
  // Painting is opaque, so the dirty area needs a background where the picture does not reach.
  painter.fillRect(event->rect(), Qt::white);
  const qreal ratio = devicePixelRatioF();
  painter.save();
  // Only x is scaled, because map columns are device pixels while rows are already logical. At
  // ratio 2, map column 200 lands on logical x 100.
  painter.scale(1 / ratio, 1);
  paintPicture(painter);
  // Restored so that labels and the go-to mark are drawn in logical pixels.
  painter.restore();
  paintLabels(painter);
  if (fMarking) markGoneToBand(painter);
  if (const std::optional<QRect> band = bandOutline()) {
    // The band is drawn last so it lies over the labels and the mark. Its rectangle is in map
    // pixels, so x is scaled again.
    painter.scale(1 / ratio, 1);
    // White in difference mode inverts what lies under the pen, so the band shows on any colour.
    painter.setCompositionMode(QPainter::CompositionMode_Difference);
    // A pen width of 0 is cosmetic: one device pixel wide at any scale.
    painter.setPen(QPen(Qt::white, 0, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(*band);
  }
}

void MapPanel::markGoneToBand(QPainter& painter) {
  const MapLayout layout = fViewer.ShownLayout();
  const Rect& image = fViewer.Map().ImageRect();
  // BandTop is a picture row; adding image.top, which is negative when scrolled down, turns it
  // into a panel row.
  const double top = image.top + static_cast<double>(layout.BandTop(fViewer.LastGoneToBand()));
  const double height = static_cast<double>(layout.BandHeight(fViewer.LastGoneToBand()));
  // Map columns are divided by the ratio to get logical x; band rows are already logical.
  const double left = image.left / devicePixelRatioF();
  const double width = fViewer.Picture().Width() / devicePixelRatioF();
  painter.save();
  painter.setPen(QPen(palette().color(QPalette::Highlight), 3));
  painter.setBrush(Qt::NoBrush);
  // Insetting by 1.5 and shrinking by 3 keeps the whole 3-pixel pen inside the band.
  painter.drawRect(QRectF(left + 1.5, top + 1.5, width - 3, height - 3));
  painter.restore();
}

void MapPanel::paintLabels(QPainter& painter) {
  const Rect& image = fViewer.Map().ImageRect();
  // Picture rows -image.top to -image.top + height() are the ones on screen. For example,
  // image.top -120 with a 300-row panel gives rows 120 to 420.
  const std::vector<FeatureLabel>& labels =
      fViewer.FeatureLabelsIn(-image.top, -image.top + height());
  if (labels.empty()) return;
  // A copy of the subject that carries only the labels of the rows on screen.
  MapSubject subject = fViewer.Subject();
  subject.labels = labels;
  WordsPlacement at;
  at.left = image.left / devicePixelRatioF();
  at.top = image.top;
  at.xScale = 1 / devicePixelRatioF();
  at.fontSize = QFontInfo(font()).pixelSize();
  // Clips the labels to the picture's columns, converted to logical pixels.
  painter.setClipRect(QRectF(at.left, 0, fViewer.Picture().Width() * at.xScale, height()));
  QtCanvas canvas(&painter, font());
  DrawFeatureLabels(canvas, subject, fViewer.Picture().Width(), at, 0, height());
  // Clipping is turned off so the band outline drawn afterwards is not cut.
  painter.setClipping(false);
}

void MapPanel::paintPicture(QPainter& painter) {
  // Panel row p shows picture row p - Image.top: only the rows under the panel are rendered.
  fViewport.Show(fViewer.Picture(), -fViewer.Map().ImageRect().top, mapSize().height());
  const Bitmap& pixels = fViewport.Pixels();
  // With no rows under the panel, or an empty picture, only the white fill shows.
  if (pixels.Width() <= 0 || pixels.Height() <= 0) return;
  // The bitmap's pixels are already 0xFFRRGGBB, so the image only wraps them.
  const QImage image(reinterpret_cast<const uchar*>(pixels.Data()), pixels.Width(), pixels.Height(),
                     pixels.BytesPerLine(), QImage::Format_RGB32);
  // fViewport.Top() is the first picture row rendered. Adding image.top puts it on its panel row;
  // for example, top 120 with image.top -120 lands on row 0.
  painter.drawImage(
      QPoint(fViewer.Map().ImageRect().left, fViewer.Map().ImageRect().top + fViewport.Top()),
      image);
}

void MapPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The bar's width is in logical pixels, and the bar runs the panel's full height along the right
  // edge.
  fScrollBar->setGeometry(width() - ScrollBarState::kWidth, 0, ScrollBarState::kWidth, height());
  scheduleRedraw();
}

void MapPanel::scheduleRedraw() {
  // The redraw may show a box, whose loop must not run inside the toolkit's layout; a burst of
  // resizes redraws once, at the last size.
  fHandlers.post(this, [this] {
    // The size is reported before OnPanelResized, so the viewer's resize handling works with the
    // new size.
    reportSize();
    fViewer.Run([this] { fViewer.OnPanelResized(); });
  });
}

void MapPanel::reportSize() {
  fReportedSize = mapSize();
  // Converted to map pixels like the panel's width; for example, 17 at ratio 1.5 rounds to 26.
  const int scrollBarWidth = qRound(ScrollBarState::kWidth * devicePixelRatioF());
  fViewer.SetPanelClientSize(fReportedSize.width(), fReportedSize.height(), scrollBarWidth);
}

QSize MapPanel::mapSize() const {
  // Only the width is scaled. At ratio 1.5, a 401 by 300 panel reports 602 by 300, because 601.5
  // rounds to 602.
  return QSize(qRound(width() * devicePixelRatioF()), height());
}

QPoint MapPanel::mapPoint(const QPointF& position) const {
  // Flooring gives each position the map column it falls in; for example, x 10.4 at ratio 2 is
  // 20.8, which becomes column 20.
  return QPoint(static_cast<int>(std::floor(position.x() * devicePixelRatioF())),
                static_cast<int>(std::floor(position.y())));
}

// For example, map rectangle (21, 10, 4, 3) at ratio 2 becomes QRectF(10.5, 10, 2.5, 4). Aligning
// it gives (10, 10, 3, 4), and shrinking by one gives (10, 10, 2, 3). OutlineRegion adds the edge
// back.
QRect MapPanel::logicalRect(const QRect& map) const {
  const qreal ratio = devicePixelRatioF();
  // The outline covers its right and bottom edges too.
  return QRectF(map.x() / ratio, map.y(), (map.width() + 1) / ratio, map.height() + 1)
      .toAlignedRect()
      .adjusted(0, 0, -1, -1);
}

void MapPanel::scrollBarMoved(int position) {
  // The viewer scrolls first; then the panel and its companions repaint at the new position.
  fViewer.Run([this, position] { fViewer.ScrollTo(position); });
  update();
  updateCompanions();
}

void MapPanel::updateCompanions() {
  // Companions are only repainted; each one reads the viewer itself when it paints.
  for (QWidget* companion : fCompanions) companion->update();
}

QRect MapPanel::mapArea() const {
  // This is the overlay in panel map pixels; presses outside it do not go to the viewer.
  const Rect& overlay = fViewer.Map().OverlayRect();
  return QRect(overlay.left, overlay.top, overlay.width, overlay.height);
}

QPoint MapPanel::toMap(const QPointF& position) const {
  // Converts panel map pixels to overlay coordinates by subtracting the image's top-left corner.
  return mapPoint(position) - QPoint(fViewer.Map().ImageRect().left, fViewer.Map().ImageRect().top);
}

void MapPanel::mousePressEvent(QMouseEvent* event) {
  const std::optional<MouseButton> button = ButtonOf(event->button());
  // Ignored buttons are dropped. Presses outside the map are dropped too, unless a capture is
  // already running, so a second button during a drag still reaches the viewer.
  if (!button || (!fCaptured && !mapArea().contains(mapPoint(event->position())))) return;
  // Alt must be the only modifier; Alt with Shift is not a pan.
  const bool pans = event->button() == Qt::MiddleButton ||
                    (event->button() == Qt::LeftButton && event->modifiers() == Qt::AltModifier);
  // A pan starts only when no capture is running. It records the column, and the viewer never sees
  // this press.
  if (!fCaptured && pans) {
    fPanFrom = toMap(event->position()).x();
    return;
  }
  // The capture lasts from the first press until every button is up, so moves off the map still
  // reach the viewer.
  fCaptured = true;
  const QPoint at = toMap(event->position());
  const ShiftState shift = ShiftOf(*event);
  fViewer.Run([&] { fViewer.OnPointerDown(*button, shift, at.x(), at.y()); });
}

void MapPanel::mouseMoveEvent(QMouseEvent* event) {
  if (fPanFrom) {
    const int x = toMap(event->position()).x();
    // The nucleotide under the pointer stays under it.
    const int columns = *fPanFrom - x;
    fPanFrom = x;
    // A drag from column 300 to 290 gives columns = 10, and the next move is measured from 290. A
    // move within one column does not pan.
    if (columns != 0) fViewer.Run([this, columns] { fViewer.PanColumns(columns); });
    return;
  }
  // Qt keeps sending moves here while a button is held, wherever the pointer goes.
  if (!fCaptured && !mapArea().contains(mapPoint(event->position()))) return;
  const QPoint at = toMap(event->position());
  const ShiftState shift = ShiftOf(*event);
  fViewer.Run([&] { fViewer.OnPointerMove(shift, at.x(), at.y()); });
}

void MapPanel::mouseReleaseEvent(QMouseEvent* event) {
  if (fPanFrom) {
    // The pan ends only when all buttons are up; its release never reaches the viewer.
    if (event->buttons() == Qt::NoButton) fPanFrom.reset();
    return;
  }
  const std::optional<MouseButton> button = ButtonOf(event->button());
  // Releases of ignored buttons, and releases outside a capture, are dropped.
  if (!button || !fCaptured) return;
  // The capture ends with the last button up, but this release is still reported.
  if (event->buttons() == Qt::NoButton) fCaptured = false;
  const QPoint at = toMap(event->position());
  const ShiftState shift = ShiftOf(*event);
  fViewer.Run([&] { fViewer.OnPointerUp(*button, shift, at.x(), at.y()); });
}

void MapPanel::wheelEvent(QWheelEvent* event) {
  // The wheel is accepted here so it does not propagate to a parent widget.
  event->accept();
  const QPoint delta = event->angleDelta();
  // Some desktops turn a wheel held with Shift into a horizontal one.
  fWheelAngle += delta.y() != 0 ? delta.y() : delta.x();
  // Division truncates toward zero, so partial turns add up in either direction. Three events of
  // 40 make 120, which is one step with 0 left over; -50 after +100 leaves 50, which is no step
  // yet.
  const int steps = fWheelAngle / QWheelEvent::DefaultDeltasPerStep;
  if (steps == 0) return;
  fWheelAngle -= steps * QWheelEvent::DefaultDeltasPerStep;
  const bool zooms = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
  // zooms is tested here, so a Shift wheel that the desktop turned horizontal still zooms, using
  // the x delta.
  if (delta.y() == 0 && !zooms) {
    // A horizontal wheel, or a touchpad swiped sideways, pans: turned left, it shows what lies
    // left.
    fViewer.Run([this, steps] { fViewer.PanTenths(-steps); });
  } else if (zooms) {
    // Zooms around the pointer's position in overlay coordinates.
    zoomAt(toMap(event->position()), steps);
  } else if (fScrollBar->isVisible()) {
    // As many rows as the desktop scrolls lines.
    fScrollBar->setValue(fScrollBar->value() -
                         steps * QApplication::wheelScrollLines() * fViewer.Map().RowHeight());
  }
}

void MapPanel::zoomAt(const QPoint& at, int steps) {
  const MapView& map = fViewer.Map();
  // Before the viewer is initialised, the wheel does not zoom.
  if (!fViewer.Initialised()) return;
  const auto range = WheelZoomRange(
      map.FirstNt(), map.LastNt(), ColumnNucleotides(at.x(), map.Columns()).first, steps,
      fViewer.Range().RangeEnd(), map.Picture().Width(), NarrowestSpan(map.OverlayRect().width));
  // WheelZoomRange may give none, for example when the range cannot change, and then nothing
  // happens.
  if (range) fViewer.Run([this, &range] { fViewer.ZoomTo(range->first, range->second); });
}

void MapPanel::keyPressEvent(QKeyEvent* event) {
  // PanTenths counts tenths of the range, so 10 pans by the whole range.
  const int width = event->modifiers() & Qt::ShiftModifier ? 10 : 1;
  switch (event->key()) {
    case Qt::Key_Left:
      fViewer.Run([this, width] { fViewer.PanTenths(-width); });
      break;
    case Qt::Key_Right:
      fViewer.Run([this, width] { fViewer.PanTenths(width); });
      break;
    case Qt::Key_PageUp:
      // triggerAction emits valueChanged, so the viewer scrolls through scrollBarMoved, as it does
      // for a user's move.
      fScrollBar->triggerAction(QAbstractSlider::SliderPageStepSub);
      break;
    case Qt::Key_PageDown:
      fScrollBar->triggerAction(QAbstractSlider::SliderPageStepAdd);
      break;
    default:
      // Other keys go to QWidget, which lets them reach the parent.
      QWidget::keyPressEvent(event);
  }
}

bool MapPanel::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  // The text is built anew for each tooltip event, so it follows the pointer.
  QToolTip::showText(help->globalPos(), placeText(help->pos()), this);
  return true;
}

QString MapPanel::placeText(const QPoint& position) const {
  const QPoint at = toMap(position);
  const std::optional<MapPlace> place =
      mapArea().contains(mapPoint(position)) ? fViewer.PlaceAt(at.x(), at.y()) : std::nullopt;
  if (!place) return "Drag to list a region; Shift-drag, Shift+wheel or Ctrl+wheel to zoom";
  // Gives, for example, an id with a range in grouped digits, such as "id: nt 1,001-2,000",
  // depending on GroupedDigits.
  QString text = QString("%1: nt %2-%3")
                     .arg(QString::fromStdString(LabelTextForDisplay(place->id)))
                     .arg(QString::fromStdString(GroupedDigits(place->first)))
                     .arg(QString::fromStdString(GroupedDigits(place->last)));
  // Added only when the row under the pointer belongs to a track.
  if (place->track != nullptr) text += '\n' + QString::fromStdString(*place->track);
  // Each feature at the point goes on its own indented line.
  for (const std::string& feature : fViewer.FeaturesAt(at.x(), at.y())) {
    text += "\n  " + QString::fromStdString(LabelTextForDisplay(feature));
  }
  return text;
}

}  // namespace strandelia
