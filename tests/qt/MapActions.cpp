/*
 * Performs one random user action on the map panel per doOne() call. A weighted table picks a
 * click, drag, hover, wheel turn, key presses, scroll bar move or tooltip request. Each action
 * draws its details from fChoose and passes a readable line to fDescribe before it sends any
 * event. Every action shares anyPoint() and panel(); points follow the panel's current size and
 * the viewer's picture height.
 */
#include "qt/MapActions.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <utility>
#include <vector>

#include "qt/MainWindow.h"
#include "qt/MapPanel.h"
#include "qt/QtTestSupport.h"
#include "viewer/Viewer.h"

namespace strandelia::testing {
namespace {

// One entry of doOne's table: the member to run and its weight in the pick.
struct Action {
  void (MapActions::*run)();
  int weight;
};

QString PointText(QPoint point) {
  return QString("(%1,%2)").arg(point.x()).arg(point.y());
}

// Shift, Ctrl and Alt are named in that order, so Shift with Ctrl gives " with Shift Ctrl"; with
// no modifier the result is empty, so no dangling " with" is left.
QString KeysText(Qt::KeyboardModifiers keys) {
  QString text;
  if (keys & Qt::ShiftModifier) text += " Shift";
  if (keys & Qt::ControlModifier) text += " Ctrl";
  if (keys & Qt::AltModifier) text += " Alt";
  return text.isEmpty() ? QString() : " with" + text;
}

QString ButtonText(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return "left";
    case Qt::RightButton:
      return "right";
    default:
      return "middle";
  }
}

// A button held down while the pointer moves, as the desktop reports it.
void MoveHolding(QWidget& widget, QPoint to, Qt::MouseButtons buttons, Qt::KeyboardModifiers keys) {
  // Built by hand so the move carries the held buttons; button() stays NoButton because no button
  // causes a move, while buttons() reports what is held down.
  QMouseEvent move(QEvent::MouseMove, to, widget.mapToGlobal(to), Qt::NoButton, buttons, keys);
  QApplication::sendEvent(&widget, &move);
}

}  // namespace

MapActions::MapActions(MainWindow& window, const Viewer& viewer, RandomChoice choose,
                       std::function<void(const QString&)> describe)
    : fWindow(window), fViewer(viewer), fChoose(choose), fDescribe(std::move(describe)) {}

void MapActions::doOne() {
  // The weights sum to 47, with drag the heaviest at 12 and askTooltip the lightest at 2. The
  // chosen entry's member is then called on this object.
  static constexpr Action kActions[] = {{&MapActions::click, 6},     {&MapActions::drag, 12},
                                        {&MapActions::hover, 5},     {&MapActions::wheel, 10},
                                        {&MapActions::mapKeys, 8},   {&MapActions::scroll, 4},
                                        {&MapActions::askTooltip, 2}};
  (this->*fChoose.byWeight(kActions).run)();
}

void MapActions::click() {
  // Left is listed twice, as is NoModifier below, giving them twice the entries of the others.
  static constexpr Qt::MouseButton kButtons[] = {Qt::LeftButton, Qt::LeftButton, Qt::RightButton,
                                                 Qt::MiddleButton};
  static constexpr Qt::KeyboardModifier kKeys[] = {
      Qt::NoModifier, Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier};
  const Qt::MouseButton button = fChoose.oneOf(kButtons);
  const Qt::KeyboardModifiers keys = fChoose.oneOf(kKeys);
  const QPoint at = anyPoint();
  fDescribe("click " + ButtonText(button) + " at " + PointText(at) + KeysText(keys));
  QTest::mouseClick(&panel(), button, keys, at);
}

void MapActions::drag() {
  // Left on a 0.75 chance; otherwise a second 0.5 chance splits the rest between middle and right.
  const Qt::MouseButton button = fChoose.chance(0.75)
                                     ? Qt::LeftButton
                                     : (fChoose.chance(0.5) ? Qt::MiddleButton : Qt::RightButton);
  static constexpr Qt::KeyboardModifier kKeys[] = {Qt::NoModifier,      Qt::NoModifier,
                                                   Qt::ShiftModifier,   Qt::ShiftModifier,
                                                   Qt::ControlModifier, Qt::AltModifier};
  const Qt::KeyboardModifiers keys = fChoose.oneOf(kKeys);
  const QPoint from = anyPoint();
  std::vector<QPoint> path;
  // One to four waypoints, so path is never empty and path.back() below always exists.
  for (int n = 1 + fChoose.below(4); n > 0; --n) path.push_back(anyPoint());
  QString route = PointText(from);
  for (QPoint point : path) route += " to " + PointText(point);
  fDescribe("drag " + ButtonText(button) + " " + route + KeysText(keys));
  QTest::mousePress(&panel(), button, keys, from);
  for (QPoint point : path) MoveHolding(panel(), point, button, keys);
  QTest::mouseRelease(&panel(), button, keys, path.back());
}

void MapActions::hover() {
  std::vector<QPoint> path;
  for (int n = 1 + fChoose.below(4); n > 0; --n) path.push_back(anyPoint());
  QString route;
  for (QPoint point : path) route += " " + PointText(point);
  fDescribe("hover over" + route);
  for (QPoint point : path) QTest::mouseMove(&panel(), point);
}

void MapActions::wheel() {
  // Angles are in eighths of a degree, where 120 is one standard notch; 15 and 60 are fractions of
  // a notch, and 360 and -600 are several notches at once.
  static constexpr int kAngles[] = {120, -120, 240, -240, 15, -15, 60, -60, 360, -600};
  static constexpr Qt::KeyboardModifiers kKeys[] = {
      Qt::NoModifier,    Qt::NoModifier,      Qt::ShiftModifier,
      Qt::ShiftModifier, Qt::ControlModifier, Qt::ControlModifier | Qt::ShiftModifier};
  const int angle = fChoose.oneOf(kAngles);
  const bool sideways = fChoose.chance(0.2);
  const Qt::KeyboardModifiers keys = fChoose.oneOf(kKeys);
  const QPoint at = anyPoint();
  fDescribe(QString("turn the wheel %1 %2 at %3%4")
                .arg(sideways ? "sideways" : "")
                .arg(angle)
                .arg(PointText(at), KeysText(keys)));
  // A sideways turn puts the angle in x, otherwise in y; the pixel delta is left empty.
  QWheelEvent event(at, panel().mapToGlobal(at), QPoint(),
                    sideways ? QPoint(angle, 0) : QPoint(0, angle), Qt::NoButton, keys,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(&panel(), &event);
}

void MapActions::mapKeys() {
  static constexpr Qt::Key kKeys[] = {Qt::Key_Left,   Qt::Key_Right,    Qt::Key_Left, Qt::Key_Right,
                                      Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End,
                                      Qt::Key_Up,     Qt::Key_Down};
  const Qt::Key key = fChoose.oneOf(kKeys);
  const Qt::KeyboardModifiers keys = fChoose.chance(0.3) ? Qt::ShiftModifier : Qt::NoModifier;
  const int times = 1 + fChoose.below(4);
  fDescribe(QString("press %1%2 %3 times on the map")
                .arg(QKeySequence(key).toString(), KeysText(keys))
                .arg(times));
  // The window is activated and the panel focused first, as a click on it would do, so the presses
  // reach a focused panel.
  ActivateWindow(fWindow);
  panel().setFocus(Qt::MouseFocusReason);
  for (int n = 0; n < times; ++n) QTest::keyClick(&panel(), key, keys);
}

void MapActions::scroll() {
  QScrollBar& bar = panel().scrollBar();
  // With no visible bar there is nothing to move, so the step becomes a wheel turn instead.
  if (!bar.isVisible()) return wheel();
  static constexpr QAbstractSlider::SliderAction kMoves[] = {
      QAbstractSlider::SliderSingleStepAdd, QAbstractSlider::SliderSingleStepSub,
      QAbstractSlider::SliderPageStepAdd,   QAbstractSlider::SliderPageStepSub,
      QAbstractSlider::SliderToMinimum,     QAbstractSlider::SliderToMaximum,
      QAbstractSlider::SliderMove};
  const QAbstractSlider::SliderAction move = fChoose.oneOf(kMoves);
  // Drawn for every move but used only by SliderMove, which triggerAction applies from the slider
  // position set just before.
  const int position = fChoose.between(bar.minimum(), bar.maximum());
  fDescribe(QString("move the scroll bar by action %1 (to %2)").arg(move).arg(position));
  if (move == QAbstractSlider::SliderMove) bar.setSliderPosition(position);
  bar.triggerAction(move);
}

void MapActions::askTooltip() {
  const QPoint at = anyPoint();
  fDescribe("rest the pointer at " + PointText(at) + " for its tooltip");
  // The ToolTip event the application would send after the pointer rests, delivered at once
  // without the delay.
  QHelpEvent help(QEvent::ToolTip, at, panel().mapToGlobal(at));
  QApplication::sendEvent(&panel(), &help);
}

QPoint MapActions::anyPoint() {
  const int width = panel().width();
  const int height = panel().height();
  // About one point in eight lands up to 30 pixels outside the panel on any side.
  if (fChoose.chance(0.12)) {
    return QPoint(fChoose.between(-30, width + 30), fChoose.between(-30, height + 30));
  }
  // Otherwise y stays within the picture plus a 10-pixel margin, capped by the panel. A picture
  // 200 high in a panel 500 high gives y in 0..209; in a panel 150 high it gives 0..149. The max
  // with 1 keeps the range non-empty when the panel has no height.
  const int mapHeight = std::clamp(fViewer.Picture().Height() + 10, 1, std::max(height, 1));
  return QPoint(fChoose.between(0, std::max(width - 1, 0)), fChoose.between(0, mapHeight - 1));
}

MapPanel& MapActions::panel() const {
  return fWindow.mapPanel();
}

}  // namespace strandelia::testing
