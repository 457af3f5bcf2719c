/*
 * Performs one random user action on the main window per call, drawn by weight from a fixed table:
 * steps on the map, shortcuts, typing into the locus, range and gene-id fields, the range arrows,
 * the colour box, resizes, menu walks, dropped files, cancelling or closing during a slow open,
 * Escape and the name margin's menu. Every draw goes through the chooser over the seeded
 * generator, so the same seed gives the same actions. Each action calls the describe callback
 * before it acts, which names the step and restarts its deadline; walking a menu calls it again at
 * each level. Steps on the map are handed to fMap, built with the same chooser and callback.
 */
#include "qt/UserActions.h"

#include <QApplication>
#include <QDropEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <algorithm>
#include <memory>
#include <utility>

#include "qt/ColorBox.h"
#include "qt/MainWindow.h"
#include "qt/MapWordsBars.h"
#include "qt/QtTestSupport.h"
#include "qt/RandomUseFiles.h"
#include "qt/SpinEditWidget.h"
#include "qt/TrackOpener.h"

namespace strandelia::testing {
namespace {

// One entry of the weighted table: the member to call and its relative weight.
struct Action {
  void (UserActions::*run)();
  int weight;
};

// Keys go to the focused widget, as a real key press would, or to the window when nothing has
// focus.
QWidget& FocusOr(QWidget& fallback) {
  QWidget* focus = QApplication::focusWidget();
  return focus != nullptr ? *focus : fallback;
}

// Locus texts: well-formed loci, ranges at and past a chromosome's ends, reversed and empty
// ranges, malformed text, names to search and unknown chromosomes.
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

// Range field texts: numbers inside and outside the genome, signs, a decimal, letters, a dash and
// empty text.
constexpr const char* kRangeTexts[] = {
    "0",    "-5", "1",   "99999", "100000", "2147483647", "99999999999", "",
    "5000", "+3", "1.5", "abc",   "12-3",   "999",        "50001",       "-2147483648"};

// Lists file names without folders for step names, so a/b.bed and c.vcf give b.bed, c.vcf.
QString NamesOf(const QStringList& files) {
  QStringList names;
  for (const QString& file : files) names << QFileInfo(file).fileName();
  return names.join(", ");
}

// Files dragged from the desktop's file manager and dropped on the window.
void Drop(QWidget& window, const QStringList& files) {
  // A drop is sent only when the window accepts the drag enter, as a real drag ends.
  QList<QUrl> urls;
  for (const QString& file : files) urls << QUrl::fromLocalFile(file);
  QMimeData data;
  data.setUrls(urls);
  QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&window, &enter);
  if (!enter.isAccepted()) return;
  QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&window, &drop);
}

}  // namespace

// Holds the chooser and callback, and builds fMap for the steps on the map.
UserActions::UserActions(MainWindow& window, const Viewer& viewer, const RandomUseFiles& files,
                         std::mt19937_64& random, std::function<void(const QString&)> describe)
    : fWindow(window),
      fFiles(files),
      fChoose(random),
      fDescribe(std::move(describe)),
      fMap(window, viewer, fChoose, fDescribe) {}

void UserActions::doOne() {
  // The weights total 113: on average the map is chosen 47 times in 113, menus 16, and each of the
  // rarest actions, such as closing the window, once.
  static constexpr Action kActions[] = {{&UserActions::onTheMap, 47},
                                        {&UserActions::shortcut, 7},
                                        {&UserActions::goTo, 8},
                                        {&UserActions::typeRange, 8},
                                        {&UserActions::rangeArrows, 5},
                                        {&UserActions::searchGeneId, 4},
                                        {&UserActions::chooseColour, 2},
                                        {&UserActions::resize, 4},
                                        {&UserActions::chooseFromMenu, 16},
                                        {&UserActions::dropFiles, 3},
                                        {&UserActions::cancelOpening, 1},
                                        {&UserActions::closeWhileOpening, 1},
                                        {&UserActions::closeWindow, 1},
                                        {&UserActions::pressEscape, 2},
                                        {&UserActions::marginMenu, 4}};
  (this->*fChoose.byWeight(kActions).run)();
}

void UserActions::onTheMap() {
  fMap.doOne();
}

void UserActions::marginMenu() {
  NameMargin& margin = fWindow.nameMargin();
  // y is drawn below the margin's height, taken as at least 1 so that a margin of no height still
  // gives y 0.
  const int y = fChoose.below(std::max(margin.height(), 1));
  // The menu is owned here and deleted on return; a chosen item is triggered directly rather than
  // shown.
  std::unique_ptr<QMenu> menu = margin.trackMenuAt(QPoint(5, y));
  if (!menu) {
    fDescribe(QString("right-click the margin at y %1, on no track").arg(y));
    return;
  }
  QList<QAction*> enabled;
  for (QAction* action : menu->actions()) {
    if (action->isEnabled() && !action->isSeparator()) enabled << action;
  }
  // A menu of disabled items and separators alone ends the step with no action.
  if (enabled.isEmpty()) return;
  QAction* chosen = enabled[fChoose.below(enabled.size())];
  fDescribe(QString("right-click the margin at y %1 and choose %2").arg(y).arg(chosen->text()));
  chosen->trigger();
}

void UserActions::shortcut() {
  struct Shortcut {
    Qt::Key key;
    Qt::KeyboardModifiers keys;
    int weight;
  };
  // The weights total 78: Ctrl+Z is drawn 30 times in 78 on average and Ctrl+Q twice.
  static constexpr Shortcut kShortcuts[] = {
      {Qt::Key_Z, Qt::ControlModifier, 30}, {Qt::Key_0, Qt::ControlModifier, 15},
      {Qt::Key_S, Qt::ControlModifier, 8},  {Qt::Key_O, Qt::ControlModifier, 10},
      {Qt::Key_F1, Qt::NoModifier, 8},      {Qt::Key_L, Qt::ControlModifier, 5},
      {Qt::Key_Q, Qt::ControlModifier, 2}};
  const Shortcut& shortcut = fChoose.byWeight(kShortcuts);
  fDescribe("press " + QKeySequence(shortcut.keys | shortcut.key).toString());
  ActivateWindow(fWindow);
  QTest::keyClick(&FocusOr(fWindow), shortcut.key, shortcut.keys);
}

void UserActions::goTo() {
  const QString text = QString::fromStdString(fChoose.oneOf(kLoci));
  // An ending of 0 adds Escape, 1 leaves the text unconfirmed, and 2 to 5 press Return, so four
  // draws in six confirm.
  const int ending = fChoose.below(6);
  fDescribe("go to \"" + text + "\"" + (ending == 0 ? " and press Escape" : "") +
            (ending == 1 ? " without Enter" : ""));
  ActivateWindow(fWindow);
  QTest::keyClick(&FocusOr(fWindow), Qt::Key_L, Qt::ControlModifier);
  QLineEdit& locus = fWindow.locusField();
  // Empty text types nothing, so the field keeps what it held.
  if (!text.isEmpty()) TypeText(locus, text);
  if (ending == 0) {
    QTest::keyClick(&locus, Qt::Key_Escape);
  } else if (ending != 1) {
    QTest::keyClick(&locus, Qt::Key_Return);
  }
}

void UserActions::typeRange() {
  SpinEditWidget& field = anyRangeField();
  // Six times in ten the text is selected with Ctrl+A and typed over; otherwise the typed text
  // joins what is there.
  const bool replace = fChoose.chance(0.6);
  QString text = QString::fromStdString(fChoose.oneOf(kRangeTexts));
  // One time in five a number drawn between 1 and 3000000 replaces the fixed text.
  if (fChoose.chance(0.2)) text = QString::number(fChoose.between(1, 3000000));
  // Return is listed twice, so it is drawn two times in nine; Key_unknown sends no key and leaves
  // the field as typed.
  static constexpr Qt::Key kEndings[] = {Qt::Key_Return, Qt::Key_Return,    Qt::Key_Enter,
                                         Qt::Key_Escape, Qt::Key_Tab,       Qt::Key_Up,
                                         Qt::Key_Down,   Qt::Key_Backspace, Qt::Key_unknown};
  const Qt::Key ending = fChoose.oneOf(kEndings);
  fDescribe(QString("type \"%1\" %2 the %3 field, then %4")
                .arg(text, replace ? "over" : "into",
                     &field == &fWindow.firstNtField() ? "first" : "last",
                     ending == Qt::Key_unknown ? "nothing" : QKeySequence(ending).toString()));
  ActivateWindow(fWindow);
  QLineEdit& edit = field.lineEdit();
  QTest::mouseClick(&edit, Qt::LeftButton);
  if (replace) QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
  // Empty text becomes one Backspace, which clears a selection or one character.
  if (text.isEmpty()) {
    QTest::keyClick(&edit, Qt::Key_Backspace);
  } else {
    TypeText(edit, text);
  }
  if (ending != Qt::Key_unknown) QTest::keyClick(&edit, ending);
}

void UserActions::rangeArrows() {
  SpinEditWidget& field = anyRangeField();
  // The two tool buttons are taken as up then down in child order; any other count ends the step
  // with only its description.
  const QList<QToolButton*> arrows = field.findChildren<QToolButton*>();
  if (arrows.size() != 2) return fDescribe("find no arrows beside the range field");
  const bool up = fChoose.chance(0.5);
  // From 1 to 5 clicks.
  const int times = 1 + fChoose.below(5);
  fDescribe(QString("click the %1 arrow of the %2 field %3 times")
                .arg(up ? "up" : "down", &field == &fWindow.firstNtField() ? "first" : "last")
                .arg(times));
  for (int n = 0; n < times; ++n) QTest::mouseClick(arrows[up ? 0 : 1], Qt::LeftButton);
}

void UserActions::searchGeneId() {
  // Ids come from the words written for the run; an empty one clears the field with Delete after
  // select-all.
  const QString id = fChoose.anyOf(fFiles.words);
  const bool enter = fChoose.chance(0.5);
  fDescribe("search the gene id \"" + id + "\"" + (enter ? " with Enter" : " with the button"));
  ActivateWindow(fWindow);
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
  const bool down = fChoose.chance(0.6);
  const int times = 1 + fChoose.below(3);
  fDescribe(QString("step the search colour %1 %2 times").arg(down ? "down" : "up").arg(times));
  ActivateWindow(fWindow);
  // The colour box takes focus first, so the arrow keys step its choice.
  fWindow.colourBox().setFocus(Qt::TabFocusReason);
  for (int n = 0; n < times; ++n) {
    QTest::keyClick(&fWindow.colourBox(), down ? Qt::Key_Down : Qt::Key_Up);
  }
}

void UserActions::resize() {
  // One resize in five maximises instead.
  if (fChoose.chance(0.2)) {
    fDescribe("maximise the window");
    fWindow.showMaximized();
    return;
  }
  // Each side is tiny (1 up to tiny) in one draw of four, large (normal up to large) in one, and
  // otherwise between tiny and normal; widths fall in 1-200, 200-1400 or 1400-3000.
  const auto side = [this](int tiny, int normal, int large) {
    const int kind = fChoose.below(4);
    const int low = kind == 0 ? 1 : (kind == 3 ? normal : tiny);
    const int high = kind == 0 ? tiny : (kind == 3 ? large : normal);
    return fChoose.between(low, high);
  };
  const QSize size(side(200, 1400, 3000), side(150, 1000, 2500));
  fDescribe(QString("resize the window to %1x%2").arg(size.width()).arg(size.height()));
  // showNormal leaves a maximised state, so the new size applies.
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
  QAction* title = fChoose.chance(0.25) ? titles.front() : titles[fChoose.below(titles.size())];
  fDescribe("open the menu " + ReadCaption(title->text()));
  ActivateWindow(fWindow);
  // The title is clicked at its centre on the bar; the menu is walked only if it opened.
  QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.actionGeometry(title).center());
  if (title->menu() != nullptr && title->menu()->isVisible()) walkMenu(*title->menu(), 0);
}

void UserActions::walkMenu(QMenu& menu, int depth) {
  QList<QAction*> items;
  for (QAction* action : menu.actions()) {
    if (action->isVisible() && !action->isSeparator()) items << action;
  }
  // An empty menu, or an 8% chance, closes the menu with Escape at this depth.
  if (items.isEmpty() || fChoose.chance(0.08)) {
    fDescribe(QString("close the menu at depth %1").arg(depth));
    QTest::keyClick(&menu, Qt::Key_Escape);
    return;
  }
  QAction* item = items[fChoose.below(items.size())];
  if (item->menu() != nullptr) {
    fDescribe("open the submenu " + ReadCaption(item->text()));
    // A submenu is opened by making its item active and pressing Right, and is walked only if it
    // became visible.
    menu.setActiveAction(item);
    QTest::keyClick(&menu, Qt::Key_Right);
    if (item->menu() != nullptr && item->menu()->isVisible()) walkMenu(*item->menu(), depth + 1);
    return;
  }
  // Disabled items are clicked too, and the description marks them.
  fDescribe("choose " + ReadCaption(item->text()) + (item->isEnabled() ? "" : " (disabled)"));
  QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(item).center());
}

void UserActions::dropFiles() {
  const QStringList files = anyInputs();
  fDescribe("drop " + NamesOf(files) + " on the window");
  Drop(fWindow, files);
}

void UserActions::cancelOpening() {
  fDescribe("drop many.bed on the window and click Cancel at once");
  Drop(fWindow, {QString::fromStdString(fFiles.slowInput)});
  QPushButton& cancel = fWindow.trackOpener().cancelButton();
  // Cancel is clicked only if its button shows, as it does not when the drop was refused or the
  // conversion already ended.
  if (cancel.isVisible()) QTest::mouseClick(&cancel, Qt::LeftButton);
}

void UserActions::closeWhileOpening() {
  fDescribe("drop many.bed on the window and close it at once");
  Drop(fWindow, {QString::fromStdString(fFiles.slowInput)});
  // Closing straight after the drop makes the window close while the slow input may still be
  // converting.
  fWindow.close();
}

void UserActions::closeWindow() {
  fDescribe("close the window with its close box");
  fWindow.close();
}

QStringList UserActions::anyInputs() {
  QStringList files;
  // One or two inputs, each drawn on its own, so the same file may be dropped twice.
  for (int n = 1 + fChoose.below(2); n > 0; --n) files << fChoose.anyOf(fFiles.inputs);
  return files;
}

void UserActions::pressEscape() {
  fDescribe("press Escape");
  ActivateWindow(fWindow);
  QTest::keyClick(&FocusOr(fWindow), Qt::Key_Escape);
}

SpinEditWidget& UserActions::anyRangeField() {
  // Each range field is chosen in half the draws.
  return fChoose.chance(0.5) ? fWindow.firstNtField() : fWindow.lastNtField();
}

}  // namespace strandelia::testing
