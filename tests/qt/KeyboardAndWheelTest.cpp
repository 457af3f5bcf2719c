// The keyboard, the wheel and the tooltips of the main window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>
#include <memory>

#include "qt/ColorBox.h"
#include "qt/GeneListDialog.h"
#include "qt/IdListDialog.h"
#include "qt/MainWindow.h"
#include "qt/MapPanel.h"
#include "qt/QtSession.h"
#include "qt/QtTestSupport.h"
#include "qt/SpinEditWidget.h"
#include "qt/WindowTest.h"
#include "support/TestSupport.h"
#include "viewer/Viewer.h"

namespace strandelia {
namespace {

using testing::CrLf;

// Fixture for the keyboard, wheel and tooltip tests. Each test calls start() first, and the
// helpers below read the map's geometry from the viewer model, so their results are only
// meaningful after start() has drawn the map.
class KeyboardAndWheelTest : public testing::WindowTest {
 protected:
  // Chromosomes of 99999 and 50000 nucleotides (40 more of 3000 make the map scroll), the
  // genes of a search, and a track.
  void start(int extraChromosomes = 0) {
    // Each extra chromosome is named x0, x1, … and is 3000 long. With 40 of them the map grows
    // taller than the panel, which the scrolling test needs for its scroll bar to appear.
    std::string table = "chr1=99999\r\nchr2=50000\r\n";
    for (int n = 0; n < extraChromosomes; ++n) table += "x" + std::to_string(n) + "=3000\r\n";
    fFolder.Write("_data/chromosomes", table);
    fFolder.Write("_data/colors", CrLf({"x=y"}));
    // Two genes, one per chromosome. The gene-id search looks up g2, and a search writes its
    // matches into temp/temp.posn.
    fFolder.Write("_data/genes", CrLf({"chr1\t100\t900\t+\tg1", "chr2\t5\t90\t-\tg2"}));
    // One feature at 15000-15100 on chr1, which the tooltip test points at once the track is
    // shown.
    fFolder.Write("t/a.posn", CrLf({"#clRed", "chr1\t15000\t15100"}));
    ASSERT_TRUE(StartWindow());
    // Key clicks are sent straight to widgets, but window-wide shortcuts such as Ctrl+Z only match
    // while the window is active, so start() waits for activation.
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
  }

  MapPanel& panel() { return window().mapPanel(); }
  // Integer division truncates toward the left column. With FirstNt 1 and 10 nt per pixel, nt
  // 25001 gives column 2500.
  int columnOf(int32_t nt) { return (nt - viewer().Map().FirstNt()) / viewer().Map().NtPerPixel(); }
  void zoomTo(int32_t first, int32_t last) {
    // Each call adds one entry to the zoom history, which the Ctrl+Z checks undo one by one.
    viewer().Run([&] { viewer().ZoomTo(first, last); });
  }
  void wheel(QPoint at, int notches, Qt::KeyboardModifiers keys) {
    // The vertical angle delta is 120 per notch, the usual Qt unit, so a positive count turns the
    // wheel away from the user. sendEvent delivers the event synchronously, so the model has
    // changed by the time wheel() returns.
    QWheelEvent event(at, panel().mapToGlobal(at), QPoint(), QPoint(0, notches * 120), Qt::NoButton,
                      keys, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&panel(), &event);
  }
  QString range() {
    // Reads the model's two fields rather than the line edits, as "first-last", for example
    // "20001-60001".
    return QString::fromStdString(viewer().FirstNtField().Text() + "-" +
                                  viewer().LastNtField().Text());
  }
  // Closes the dialog the next step opens and tells its caption.
  std::shared_ptr<QString> closeNextDialog() {
    // The caption is shared with the timer's lambda, so the lambda can still write into it after
    // this method has returned.
    auto caption = std::make_shared<QString>();
    // Parenting the timer to the window ends it with the window if no dialog ever opens.
    auto* timer = new QTimer(&window());
    QObject::connect(timer, &QTimer::timeout, [timer, caption] {
      // The step that opens the dialog blocks in the dialog's own loop. This timer fires inside
      // that loop, records the caption and closes the dialog, which lets the blocking call return.
      if (QWidget* modal = QApplication::activeModalWidget()) {
        *caption = modal->windowTitle();
        modal->close();
        // Deleting the timer after the first dialog means a later modal window is left alone.
        timer->deleteLater();
      }
    });
    timer->start(5);
    return caption;
  }
};

TEST_F(KeyboardAndWheelTest, ShortcutsChooseTheirItemsThroughTheMenus) {
  start();
  const QString whole = range();
  zoomTo(20001, 60001);
  zoomTo(30001, 40001);
  // Two zooms were made, so the first Ctrl+Z steps back to the outer one, 20001-60001.
  QTest::keyClick(&window(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(range(), "20001-60001") << "Undo Last Zoom";
  QTest::keyClick(&window(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(range(), whole) << "undoing the last zoom left zooms fully out";
  // With the history empty, a third Ctrl+Z must not reach the model. An unchanged redraw count
  // shows that the disabled menu item swallowed the shortcut.
  const int redraws = viewer().RedrawCount();
  QTest::keyClick(&window(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(viewer().RedrawCount(), redraws) << "the item is disabled, as the menu shows it";
  zoomTo(30001, 40001);
  QTest::keyClick(&window(), Qt::Key_0, Qt::ControlModifier);
  EXPECT_EQ(range(), whole) << "Zoom Fully Out";
  // Zoom Fully Out also empties the history.
  EXPECT_EQ(viewer().Range().History().Entries().size(), 0);

  QTest::keyClick(&window(), Qt::Key_S, Qt::ControlModifier);
  // The map is saved into the program folder.
  EXPECT_TRUE(fFolder.Exists("screen_map.bmp")) << "Save Screen Map";

  const std::shared_ptr<QString> about = closeNextDialog();
  QTest::keyClick(&window(), Qt::Key_F1);
  // The About box is closed by closeNextDialog while keyClick is still blocked in it, so the
  // caption is already set here.
  EXPECT_EQ(*about, "About fg.map");

  // The desktop gives the window back its activation once the box has gone.
  window().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
  QTest::keyClick(&window(), Qt::Key_Q, Qt::ControlModifier);
  // The close is waited for rather than checked at once.
  EXPECT_TRUE(QTest::qWaitFor([this] { return window().wasClosed(); })) << "Exit";
}

TEST_F(KeyboardAndWheelTest, CtrlZWorksFromTheStartAndAfterEscapeLeavesAField) {
  start();
  // Right after start the map holds the focus, so Ctrl+Z reaches the window's shortcut with no
  // field consuming it.
  EXPECT_TRUE(panel().hasFocus()) << "the map has the focus at start";
  zoomTo(20001, 60001);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
  // 1-100000 is the whole range for these chromosomes.
  EXPECT_EQ(range(), "1-100000") << "Undo Last Zoom right after start";

  zoomTo(20001, 60001);
  // Saved after zooming, then checked at the end to show that the zoom left the focus on the map
  // panel.
  QWidget* first = QApplication::focusWidget();
  window().firstNtField().setFocus();
  QTest::qWait(10);
  // Typing a digit first leaves an edit in progress, which Escape must abandon before handing the
  // focus back to the map.
  QTest::keyClicks(QApplication::focusWidget(), "3");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_TRUE(panel().hasFocus()) << "Escape gives the map the focus back";
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(range(), "1-100000");
  EXPECT_EQ(first, &panel());
}

// A first nucleotide of 50001 typed into the field must not stay above the end of the range once
// the focus moves away.
TEST_F(KeyboardAndWheelTest, ANumberTypedIntoAFieldIsClampedWhenTheFocusLeavesIt) {
  start();
  window().firstNtField().lineEdit().setFocus();
  QTest::qWait(10);
  QTest::keyClicks(&window().firstNtField().lineEdit(), "50001");
  // Escape hands the focus to the map, and the Tab-reason focus on the colour box then makes the
  // field's clamp run.
  QTest::keyClick(&window().firstNtField().lineEdit(), Qt::Key_Escape);
  QTest::qWait(10);
  window().colourBox().setFocus(Qt::TabFocusReason);
  QTest::qWait(10);
  EXPECT_LE(viewer().FirstNtField().Value(), viewer().Range().RangeEnd()) << range().toStdString();
}

TEST_F(KeyboardAndWheelTest, ArrowsTheSidewaysWheelAndAMiddleDragPan) {
  start();
  zoomTo(20001, 30000);
  // Pans step by what is drawn, which the typed range's tail past the last column is not.
  const int32_t scale = viewer().Map().NtPerPixel();
  // The picture's width times nt per pixel is what is actually drawn, and it is slightly less than
  // the typed 10000 nt. Pans step by this drawn width.
  const int32_t drawn = scale * viewer().Map().Picture().Width();
  ASSERT_LT(drawn, 10000);
  const auto from = [](int32_t first) { return QString("%1-%2").arg(first).arg(first + 9999); };
  panel().setFocus();
  QTest::keyClick(&panel(), Qt::Key_Right);
  // Right pans by a tenth of the drawn width, with integer division, so a drawn width of 9990
  // moves the view by 999.
  EXPECT_EQ(range(), from(20001 + drawn / 10)) << "a tenth of the width";
  QTest::keyClick(&panel(), Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(range(), from(20001 + drawn / 10 - drawn)) << "the whole width";
  QWheelEvent sideways(QPointF(100, 30), panel().mapToGlobal(QPointF(100, 30)), QPoint(),
                       QPoint(-120, 0), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&panel(), &sideways);
  // A sideways notch of -120 pans like one Right press, so it adds a second tenth on top of the
  // earlier Right and Shift+Left.
  const int32_t sidewaysFirst = 20001 + 2 * (drawn / 10) - drawn;
  EXPECT_EQ(range(), from(sidewaysFirst));
  // The middle button drags from column 300 to column 250. The map follows the pointer, so the
  // range moves 50 columns right, that is 50 × scale nucleotides.
  QTest::mousePress(&panel(), Qt::MiddleButton, Qt::NoModifier, QPoint(300, 30));
  QMouseEvent move(QEvent::MouseMove, QPointF(250, 30), panel().mapToGlobal(QPointF(250, 30)),
                   Qt::NoButton, Qt::MiddleButton, Qt::NoModifier);
  QApplication::sendEvent(&panel(), &move);
  QTest::mouseRelease(&panel(), Qt::MiddleButton, Qt::NoModifier, QPoint(250, 30));
  EXPECT_EQ(range(), from(sidewaysFirst + 50 * scale)) << "the map follows the pointer";
  // A middle drag must not leave a selection band behind as a left drag would.
  EXPECT_FALSE(viewer().Band().Visible()) << "no region is selected";
  // The whole run of pans is one zoom.
  QTest::keyClick(&panel(), Qt::Key_Z, Qt::ControlModifier);
  // A single undo returns to the typed 20001-30000, proving that the arrows, the wheel and the
  // drag together added only one history entry.
  EXPECT_EQ(range(), "20001-30000");
}

TEST_F(KeyboardAndWheelTest, MenusShowAccessKeysAndShortcuts) {
  start();
  QStringList top;
  for (QAction* action : window().menuBar()->actions()) top.append(action->text());
  // The & marks an access key. The catalogue folder t becomes a menu of its own.
  EXPECT_EQ(top, (QStringList{"&File", "&View", "&Search", "&t", "&Reset", "&Help"}));
  QAction* undo = testing::ActionCalled(
      testing::ActionCalled(window().menuBar()->actions(), "Reset")->menu()->actions(),
      "Undo Last Zoom");
  ASSERT_NE(undo, nullptr);
  // The Qt text carries the access key and, after a tab, the shortcut.
  EXPECT_EQ(undo->text(), "U&ndo Last Zoom\tCtrl+Z");
  EXPECT_EQ(viewer().MenuBar().Find("Reset")->Find("Undo Last Zoom")->caption, "Undo Last Zoom")
      << "the model keeps its caption";
}

TEST_F(KeyboardAndWheelTest, EnterInTheGeneIdFieldSearchesAndInARangeFieldLeavesIt) {
  start();
  QLineEdit& id = window().geneIdField();
  id.setFocus();
  id.selectAll();
  QTest::keyClicks(&id, "g2");
  // The search may raise a box, which closeNextDialog answers so that the key click returns.
  const std::shared_ptr<QString> box = closeNextDialog();
  QTest::keyClick(&id, Qt::Key_Return);
  // The match lands in the search track file, which is how the test knows that Return ran the
  // search.
  EXPECT_NE(fFolder.Read("temp/temp.posn").find("\tg2"), std::string::npos);

  QLineEdit& last = window().lastNtField().lineEdit();
  last.setFocus();
  last.selectAll();
  // 999999 lies beyond the range, so Enter clamps it to 100000, the same value that leaving the
  // field gives.
  QTest::keyClicks(&last, "999999");
  QTest::keyClick(&last, Qt::Key_Enter);
  EXPECT_TRUE(QTest::qWaitFor([this] { return viewer().LastNtField().Text() == "100000"; }))
      << "clamped as leaving clamps";
  EXPECT_TRUE(last.hasFocus());
  // Enter keeps the focus in the field and selects the clamped text, so the next number typed
  // replaces it.
  EXPECT_EQ(last.selectedText(), "100000") << "the next number typed replaces it";
}

TEST_F(KeyboardAndWheelTest, ShiftOrCtrlWheelZoomsAroundThePointerAndTheHistoryHoldsIt) {
  start();
  // Column of nt 25001 at the whole-map scale, before the zoom.
  const int x = columnOf(25001);
  const int redraws = viewer().RedrawCount();
  const int32_t scale = viewer().Map().NtPerPixel();
  // One Shift notch toward the user is a zoom in.
  wheel(QPoint(x, 30), 1, Qt::ShiftModifier);
  const int32_t first = viewer().FirstNtField().Value();
  const int32_t last = viewer().LastNtField().Value();
  // Halving rounds up, so a scale of 157 becomes 79 nt per column.
  EXPECT_EQ(viewer().Map().NtPerPixel(), (scale + 1) / 2) << "half the nucleotides a column";
  // The new range covers a whole number of columns exactly.
  EXPECT_EQ(last - first + 1, viewer().Map().NtPerPixel() * viewer().Map().Picture().Width())
      << "on whole pixels";
  // Within one column, because of the rounding in columnOf.
  EXPECT_NEAR(columnOf(25001), x, 1) << "the nucleotide stays under the pointer";
  EXPECT_EQ(viewer().Range().History().Entries().size(), 1);
  const NtRange zoom = viewer().Range().History().Entries()[0];
  EXPECT_EQ(std::to_string(zoom.first) + "\t" + std::to_string(zoom.last),
            std::to_string(first) + "\t" + std::to_string(last));
  // Two redraws, one for each field the zoom changes, as a Shift-drag also makes.
  EXPECT_EQ(viewer().RedrawCount(), redraws + 2) << "as a Shift-drag: each field redraws";

  // A Ctrl notch the other way zooms back out. It restores the old scale and adds a second history
  // entry rather than popping the first one.
  wheel(QPoint(x, 30), -1, Qt::ControlModifier);
  EXPECT_EQ(viewer().Map().NtPerPixel(), scale);
  EXPECT_EQ(viewer().FirstNtField().Value(), 1);
  EXPECT_EQ(viewer().Range().History().Entries().size(), 2);
}

TEST_F(KeyboardAndWheelTest, TheWheelAloneScrollsTheMap) {
  start(40);
  QScrollBar& bar = panel().scrollBar();
  ASSERT_TRUE(bar.isVisible());
  wheel(QPoint(10, 30), -1, Qt::NoModifier);
  // One notch down scrolls wheelScrollLines steps of 20 pixels each.
  EXPECT_EQ(bar.value(), QApplication::wheelScrollLines() * 20);
  // The map image is shifted up by exactly the scroll bar's value.
  EXPECT_EQ(viewer().Map().ImageRect().top, -bar.value());
  // Two notches up overshoot the top, and the bar stops at 0.
  wheel(QPoint(10, 30), 2, Qt::NoModifier);
  EXPECT_EQ(bar.value(), 0);
  // Scrolling is not a zoom and leaves the history empty.
  EXPECT_EQ(viewer().Range().History().Entries().size(), 0);
}

TEST_F(KeyboardAndWheelTest, EveryControlHasATooltipAndTheMapNamesThePlace) {
  start();
  const GeneListDialog& geneList = window().geneListDialog();
  const IdListDialog& idList = window().idListDialog();
  for (QWidget* control : std::initializer_list<QWidget*>{
           &window().geneIdField(), &window().colourBox(), &window().quickSearchButton(),
           &window().firstNtField(), &window().lastNtField(), &window().scaleLabel(),
           &panel().scrollBar(), &geneList.saveButton(), &geneList.zoomInButton(),
           &geneList.report(), &idList.list(), &idList.colourBox(), &idList.nameEdit(),
           &idList.searchButton(), &idList.clearButton()}) {
    EXPECT_FALSE(control->toolTip().isEmpty()) << control->metaObject()->className();
  }
  // Shows track a through the model's menu item, so that the tooltip has a track line to name.
  viewer().Run([this] { viewer().MenuBar().Find("t")->Find("a")->Click(); });
  const int x = columnOf(50000);
  const auto tipAt = [this](QPoint at) {
    // A synthetic ToolTip help event goes straight to the panel, and QToolTip::text() then holds
    // whatever the panel showed.
    QHelpEvent help(QEvent::ToolTip, at, panel().mapToGlobal(at));
    QApplication::sendEvent(&panel(), &help);
    return QToolTip::text();
  };
  // Numbers are grouped with commas, as in 15,000.
  const auto grouped = [](int64_t nt) { return QLocale(QLocale::English).toString(nt); };
  // The nucleotide at the left edge of column x. The tooltip spans one column, from nt to nt +
  // NtPerPixel.
  const int32_t nt = x * viewer().Map().NtPerPixel() + viewer().Map().FirstNt();
  EXPECT_EQ(tipAt(QPoint(x, 30)), QString("chr1: nt %1-%2\nt\\a.posn")
                                      .arg(grouped(nt))
                                      .arg(grouped(nt + viewer().Map().NtPerPixel())));
  // Over the feature, the track line is followed by the feature's own range.
  EXPECT_TRUE(tipAt(QPoint(columnOf(15050), 30)).endsWith("\nt\\a.posn\n  nt 15,000-15,100"))
      << "and the feature under the pointer";
  // Row 20 of the map is the white separator row above the band, where the tooltip offers a hint
  // instead of a place.
  EXPECT_TRUE(tipAt(QPoint(x, 20)).startsWith("Drag to list a region")) << "white separator";
  // Hovering leaves the status label empty.
  EXPECT_EQ(window().statusLabel().text(), "") << "the status line keeps its own texts";
}

}  // namespace
}  // namespace strandelia
