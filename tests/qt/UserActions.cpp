#include "qt/UserActions.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <QWheelEvent>
#include <algorithm>
#include <utility>

#include "qt/ColorBox.h"
#include "qt/MainWindow.h"
#include "qt/MapPanel.h"
#include "qt/QtTestSupport.h"
#include "qt/RandomUseFiles.h"
#include "qt/SpinEditWidget.h"
#include "viewer/Viewer.h"

namespace strandelia::testing {
namespace {

struct Action {
  void (UserActions::*run)();
  int weight;
};

QString PointText(QPoint point) {
  return QString("(%1,%2)").arg(point.x()).arg(point.y());
}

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
  QMouseEvent move(QEvent::MouseMove, to, widget.mapToGlobal(to), Qt::NoButton, buttons, keys);
  QApplication::sendEvent(&widget, &move);
}

QWidget& FocusOr(QWidget& fallback) {
  QWidget* focus = QApplication::focusWidget();
  return focus != nullptr ? *focus : fallback;
}

constexpr const char* kLoci[] = {"chr1",
                                 "chr2:100-200",
                                 "chr1:5-5",
                                 "chr1:0-10",
                                 "chr1:99990-200000",
                                 "chr1:1,000-2,000",
                                 "chrM:8000",
                                 "chr1:-5-3",
                                 "chr1:2147483647-2147483647",
                                 "chr1:99999999999",
                                 "chr2:5000-100",
                                 ":",
                                 "chr1:",
                                 "  g1  ",
                                 "vps8",
                                 "mito",
                                 "chrZ",
                                 "x0:1-3000",
                                 "chr1:1-1",
                                 "chr2:49999-50000",
                                 "chr1:2147480000-2147483000",
                                 "",
                                 "\xC3\xA9",
                                 "chr1:1e5-2e5",
                                 "CHR2",
                                 "chr2:1-"};

constexpr const char* kRangeTexts[] = {
    "0",    "-5", "1",   "99999", "100000", "2147483647", "99999999999", "",
    "5000", "+3", "1.5", "abc",   "12-3",   "999",        "50001",       "-2147483648"};

}  // namespace

UserActions::UserActions(MainWindow& window, Viewer& viewer, const RandomUseFiles& files,
                         std::mt19937_64& random, std::function<void(const QString&)> describe)
    : fWindow(window),
      fViewer(viewer),
      fFiles(files),
      fRandom(random),
      fDescribe(std::move(describe)) {}

void UserActions::doOne() {
  static constexpr Action kActions[] = {{&UserActions::click, 6},
                                        {&UserActions::drag, 12},
                                        {&UserActions::hover, 5},
                                        {&UserActions::wheel, 10},
                                        {&UserActions::mapKeys, 8},
                                        {&UserActions::shortcut, 7},
                                        {&UserActions::goTo, 8},
                                        {&UserActions::typeRange, 8},
                                        {&UserActions::rangeArrows, 5},
                                        {&UserActions::searchGeneId, 4},
                                        {&UserActions::chooseColour, 2},
                                        {&UserActions::resize, 4},
                                        {&UserActions::chooseFromMenu, 16},
                                        {&UserActions::scroll, 4},
                                        {&UserActions::askTooltip, 2},
                                        {&UserActions::dropFiles, 3},
                                        {&UserActions::pressEscape, 2}};
  int total = 0;
  for (const Action& action : kActions) total += action.weight;
  int chosen = pick(total);
  for (const Action& action : kActions) {
    if ((chosen -= action.weight) < 0) return (this->*action.run)();
  }
}

void UserActions::click() {
  static constexpr Qt::MouseButton kButtons[] = {Qt::LeftButton, Qt::LeftButton, Qt::RightButton,
                                                 Qt::MiddleButton};
  static constexpr Qt::KeyboardModifier kKeys[] = {
      Qt::NoModifier, Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier};
  const Qt::MouseButton button = kButtons[pick(std::size(kButtons))];
  const Qt::KeyboardModifiers keys = kKeys[pick(std::size(kKeys))];
  const QPoint at = anyPoint();
  fDescribe("click " + ButtonText(button) + " at " + PointText(at) + KeysText(keys));
  QTest::mouseClick(&panel(), button, keys, at);
}

void UserActions::drag() {
  const Qt::MouseButton button =
      chance(0.75) ? Qt::LeftButton : (chance(0.5) ? Qt::MiddleButton : Qt::RightButton);
  static constexpr Qt::KeyboardModifier kKeys[] = {Qt::NoModifier,      Qt::NoModifier,
                                                   Qt::ShiftModifier,   Qt::ShiftModifier,
                                                   Qt::ControlModifier, Qt::AltModifier};
  const Qt::KeyboardModifiers keys = kKeys[pick(std::size(kKeys))];
  const QPoint from = anyPoint();
  std::vector<QPoint> path;
  for (int n = 1 + pick(4); n > 0; --n) path.push_back(anyPoint());
  QString route = PointText(from);
  for (QPoint point : path) route += " to " + PointText(point);
  fDescribe("drag " + ButtonText(button) + " " + route + KeysText(keys));
  QTest::mousePress(&panel(), button, keys, from);
  for (QPoint point : path) MoveHolding(panel(), point, button, keys);
  QTest::mouseRelease(&panel(), button, keys, path.back());
}

void UserActions::hover() {
  std::vector<QPoint> path;
  for (int n = 1 + pick(4); n > 0; --n) path.push_back(anyPoint());
  QString route;
  for (QPoint point : path) route += " " + PointText(point);
  fDescribe("hover over" + route);
  for (QPoint point : path) QTest::mouseMove(&panel(), point);
}

void UserActions::wheel() {
  static constexpr int kAngles[] = {120, -120, 240, -240, 15, -15, 60, -60, 360, -600};
  static constexpr Qt::KeyboardModifiers kKeys[] = {
      Qt::NoModifier,    Qt::NoModifier,      Qt::ShiftModifier,
      Qt::ShiftModifier, Qt::ControlModifier, Qt::ControlModifier | Qt::ShiftModifier};
  const int angle = kAngles[pick(std::size(kAngles))];
  const bool sideways = chance(0.2);
  const Qt::KeyboardModifiers keys = kKeys[pick(std::size(kKeys))];
  const QPoint at = anyPoint();
  fDescribe(QString("turn the wheel %1 %2 at %3%4")
                .arg(sideways ? "sideways" : "")
                .arg(angle)
                .arg(PointText(at), KeysText(keys)));
  QWheelEvent event(at, panel().mapToGlobal(at), QPoint(),
                    sideways ? QPoint(angle, 0) : QPoint(0, angle), Qt::NoButton, keys,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(&panel(), &event);
}

void UserActions::mapKeys() {
  static constexpr Qt::Key kKeys[] = {Qt::Key_Left,   Qt::Key_Right,    Qt::Key_Left, Qt::Key_Right,
                                      Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End,
                                      Qt::Key_Up,     Qt::Key_Down};
  const Qt::Key key = kKeys[pick(std::size(kKeys))];
  const Qt::KeyboardModifiers keys = chance(0.3) ? Qt::ShiftModifier : Qt::NoModifier;
  const int times = 1 + pick(4);
  fDescribe(QString("press %1%2 %3 times on the map")
                .arg(QKeySequence(key).toString(), KeysText(keys))
                .arg(times));
  activate();
  panel().setFocus(Qt::MouseFocusReason);
  for (int n = 0; n < times; ++n) QTest::keyClick(&panel(), key, keys);
}

void UserActions::shortcut() {
  struct Shortcut {
    Qt::Key key;
    Qt::KeyboardModifiers keys;
    int weight;
  };
  static constexpr Shortcut kShortcuts[] = {
      {Qt::Key_Z, Qt::ControlModifier, 30}, {Qt::Key_0, Qt::ControlModifier, 15},
      {Qt::Key_S, Qt::ControlModifier, 8},  {Qt::Key_O, Qt::ControlModifier, 10},
      {Qt::Key_F1, Qt::NoModifier, 8},      {Qt::Key_L, Qt::ControlModifier, 5},
      {Qt::Key_Q, Qt::ControlModifier, 2}};
  int chosen = pick(78);
  for (const Shortcut& shortcut : kShortcuts) {
    if ((chosen -= shortcut.weight) >= 0) continue;
    fDescribe("press " + QKeySequence(shortcut.keys | shortcut.key).toString());
    activate();
    QTest::keyClick(&FocusOr(fWindow), shortcut.key, shortcut.keys);
    return;
  }
}

void UserActions::goTo() {
  const QString text = QString::fromUtf8(kLoci[pick(std::size(kLoci))]);
  const int ending = pick(6);
  fDescribe("go to \"" + text + "\"" + (ending == 0 ? " and press Escape" : "") +
            (ending == 1 ? " without Enter" : ""));
  activate();
  QTest::keyClick(&FocusOr(fWindow), Qt::Key_L, Qt::ControlModifier);
  QLineEdit& locus = fWindow.locusField();
  if (!text.isEmpty()) TypeText(locus, text);
  if (ending == 0) {
    QTest::keyClick(&locus, Qt::Key_Escape);
  } else if (ending != 1) {
    QTest::keyClick(&locus, Qt::Key_Return);
  }
}

void UserActions::typeRange() {
  SpinEditWidget& field = anyRangeField();
  const bool replace = chance(0.6);
  QString text = QString::fromUtf8(kRangeTexts[pick(std::size(kRangeTexts))]);
  if (chance(0.2)) text = QString::number(std::uniform_int_distribution<int>(1, 3000000)(fRandom));
  static constexpr Qt::Key kEndings[] = {Qt::Key_Return, Qt::Key_Return,    Qt::Key_Enter,
                                         Qt::Key_Escape, Qt::Key_Tab,       Qt::Key_Up,
                                         Qt::Key_Down,   Qt::Key_Backspace, Qt::Key_unknown};
  const Qt::Key ending = kEndings[pick(std::size(kEndings))];
  fDescribe(QString("type \"%1\" %2 the %3 field, then %4")
                .arg(text, replace ? "over" : "into",
                     &field == &fWindow.firstNtField() ? "first" : "last",
                     ending == Qt::Key_unknown ? "nothing" : QKeySequence(ending).toString()));
  activate();
  QLineEdit& edit = field.lineEdit();
  QTest::mouseClick(&edit, Qt::LeftButton);
  if (replace) QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
  if (text.isEmpty()) {
    QTest::keyClick(&edit, Qt::Key_Backspace);
  } else {
    TypeText(edit, text);
  }
  if (ending != Qt::Key_unknown) QTest::keyClick(&edit, ending);
}

void UserActions::rangeArrows() {
  SpinEditWidget& field = anyRangeField();
  const QList<QToolButton*> arrows = field.findChildren<QToolButton*>();
  if (arrows.size() != 2) return fDescribe("find no arrows beside the range field");
  const bool up = chance(0.5);
  const int times = 1 + pick(5);
  fDescribe(QString("click the %1 arrow of the %2 field %3 times")
                .arg(up ? "up" : "down", &field == &fWindow.firstNtField() ? "first" : "last")
                .arg(times));
  for (int n = 0; n < times; ++n) QTest::mouseClick(arrows[up ? 0 : 1], Qt::LeftButton);
}

void UserActions::searchGeneId() {
  const QString id = anyOf(fFiles.words);
  const bool enter = chance(0.5);
  fDescribe("search the gene id \"" + id + "\"" + (enter ? " with Enter" : " with the button"));
  activate();
  QLineEdit& field = fWindow.geneIdField();
  QTest::mouseClick(&field, Qt::LeftButton);
  QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
  if (id.isEmpty()) {
    QTest::keyClick(&field, Qt::Key_Delete);
  } else {
    TypeText(field, id);
  }
  if (enter) {
    QTest::keyClick(&field, Qt::Key_Return);
  } else {
    QTest::mouseClick(&fWindow.quickSearchButton(), Qt::LeftButton);
  }
}

void UserActions::chooseColour() {
  const bool down = chance(0.6);
  const int times = 1 + pick(3);
  fDescribe(QString("step the search colour %1 %2 times").arg(down ? "down" : "up").arg(times));
  activate();
  fWindow.colourBox().setFocus(Qt::TabFocusReason);
  for (int n = 0; n < times; ++n) {
    QTest::keyClick(&fWindow.colourBox(), down ? Qt::Key_Down : Qt::Key_Up);
  }
}

void UserActions::resize() {
  if (chance(0.2)) {
    fDescribe("maximise the window");
    fWindow.showMaximized();
    return;
  }
  const auto side = [this](int tiny, int normal, int large) {
    const int kind = pick(4);
    const int low = kind == 0 ? 1 : (kind == 3 ? normal : tiny);
    const int high = kind == 0 ? tiny : (kind == 3 ? large : normal);
    return std::uniform_int_distribution<int>(low, high)(fRandom);
  };
  const QSize size(side(200, 1400, 3000), side(150, 1000, 2500));
  fDescribe(QString("resize the window to %1x%2").arg(size.width()).arg(size.height()));
  fWindow.showNormal();
  fWindow.resize(size);
}

void UserActions::chooseFromMenu() {
  QMenuBar& bar = *fWindow.menuBar();
  QList<QAction*> titles;
  for (QAction* action : bar.actions()) {
    if (action->isVisible()) titles << action;
  }
  if (titles.isEmpty()) return fDescribe("find no menus");
  // The File menu holds most of what opens dialogs.
  QAction* title = chance(0.25) ? titles.front() : titles[pick(titles.size())];
  fDescribe("open the menu " + ReadCaption(title->text()));
  activate();
  QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.actionGeometry(title).center());
  if (title->menu() != nullptr && title->menu()->isVisible()) walkMenu(*title->menu(), 0);
}

void UserActions::walkMenu(QMenu& menu, int depth) {
  QList<QAction*> items;
  for (QAction* action : menu.actions()) {
    if (action->isVisible() && !action->isSeparator()) items << action;
  }
  if (items.isEmpty() || chance(0.08)) {
    fDescribe(QString("close the menu at depth %1").arg(depth));
    QTest::keyClick(&menu, Qt::Key_Escape);
    return;
  }
  QAction* item = items[pick(items.size())];
  if (item->menu() != nullptr) {
    fDescribe("open the submenu " + ReadCaption(item->text()));
    menu.setActiveAction(item);
    QTest::keyClick(&menu, Qt::Key_Right);
    if (item->menu() != nullptr && item->menu()->isVisible()) walkMenu(*item->menu(), depth + 1);
    return;
  }
  fDescribe("choose " + ReadCaption(item->text()) + (item->isEnabled() ? "" : " (disabled)"));
  QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(item).center());
}

void UserActions::scroll() {
  QScrollBar& bar = panel().scrollBar();
  if (!bar.isVisible()) return wheel();
  static constexpr QAbstractSlider::SliderAction kMoves[] = {
      QAbstractSlider::SliderSingleStepAdd, QAbstractSlider::SliderSingleStepSub,
      QAbstractSlider::SliderPageStepAdd,   QAbstractSlider::SliderPageStepSub,
      QAbstractSlider::SliderToMinimum,     QAbstractSlider::SliderToMaximum,
      QAbstractSlider::SliderMove};
  const QAbstractSlider::SliderAction move = kMoves[pick(std::size(kMoves))];
  const int position = std::uniform_int_distribution<int>(bar.minimum(), bar.maximum())(fRandom);
  fDescribe(QString("move the scroll bar by action %1 (to %2)").arg(move).arg(position));
  if (move == QAbstractSlider::SliderMove) bar.setSliderPosition(position);
  bar.triggerAction(move);
}

void UserActions::askTooltip() {
  const QPoint at = anyPoint();
  fDescribe("rest the pointer at " + PointText(at) + " for its tooltip");
  QHelpEvent help(QEvent::ToolTip, at, panel().mapToGlobal(at));
  QApplication::sendEvent(&panel(), &help);
}

void UserActions::dropFiles() {
  QList<QUrl> urls;
  QStringList names;
  for (int n = 1 + pick(2); n > 0; --n) {
    const QString file = anyOf(fFiles.inputs);
    urls << QUrl::fromLocalFile(file);
    names << QFileInfo(file).fileName();
  }
  fDescribe("drop " + names.join(", ") + " on the window");
  QMimeData data;
  data.setUrls(urls);
  QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&fWindow, &enter);
  if (!enter.isAccepted()) return;
  QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&fWindow, &drop);
}

void UserActions::pressEscape() {
  fDescribe("press Escape");
  activate();
  QTest::keyClick(&FocusOr(fWindow), Qt::Key_Escape);
}

void UserActions::activate() {
  if (fWindow.isActiveWindow()) return;
  fWindow.activateWindow();
  // Where the desktop refuses, the keys go where they would go for a person too.
  [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(&fWindow, 1000);
}

QPoint UserActions::anyPoint() {
  const int width = panel().width();
  const int height = panel().height();
  if (chance(0.12)) {
    return QPoint(std::uniform_int_distribution<int>(-30, width + 30)(fRandom),
                  std::uniform_int_distribution<int>(-30, height + 30)(fRandom));
  }
  const int mapHeight = std::clamp(fViewer.Picture().Height() + 10, 1, std::max(height, 1));
  return QPoint(std::uniform_int_distribution<int>(0, std::max(width - 1, 0))(fRandom),
                std::uniform_int_distribution<int>(0, mapHeight - 1)(fRandom));
}

SpinEditWidget& UserActions::anyRangeField() {
  return chance(0.5) ? fWindow.firstNtField() : fWindow.lastNtField();
}

MapPanel& UserActions::panel() const {
  return fWindow.mapPanel();
}

bool UserActions::chance(double probability) {
  return std::uniform_real_distribution<double>(0, 1)(fRandom) < probability;
}

QString UserActions::anyOf(const std::vector<std::string>& choices) {
  return QString::fromStdString(
      choices[static_cast<size_t>(pick(static_cast<int>(choices.size())))]);
}

}  // namespace strandelia::testing
