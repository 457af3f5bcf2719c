/*
 * Drives the Qt main window and checks it against the viewer model it shows. The checks cover
 * pixels copied one to one from the map picture, widget texts, the menu bar as a copy of the
 * MenuItem tree, and the search, locus, margin, spin field, scroll bar, progress and status
 * behaviours. Each MainWindowTest first calls Start, which writes a program folder of chromosomes,
 * colours and genes and starts the window through StartWindow. Tests then act on widgets with
 * QTest or through viewer().Run and read the results back from both the widgets and the model. The
 * last test runs RunQtApplication with every display variable cleared, to check its failure
 * message.
 */
#include "qt/MainWindow.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QCompleter>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <memory>
#include <optional>

#include "qt/ColorBox.h"
#include "qt/MapPanel.h"
#include "qt/MapWordsBars.h"
#include "qt/QtMain.h"
#include "qt/QtSession.h"
#include "qt/QtTestSupport.h"
#include "qt/SpinEditWidget.h"
#include "qt/WindowTest.h"
#include "support/TestSupport.h"
#include "viewer/Viewer.h"

namespace strandelia {
namespace {

using testing::CrLf;
using testing::EnsureApplication;
using testing::ReadCaption;

// Looks up an action by caption among a widget's own actions, such as a menu's items.
QAction* ActionCalled(QWidget& container, const QString& caption) {
  return testing::ActionCalled(container.actions(), caption);
}

// Every action stands for the model item at its place, down the whole tree.
void ExpectMirrors(const QList<QAction*>& actions, const MenuItem& item) {
  // Equal counts let the loop pair each action with the child at the same index. An ASSERT failure
  // returns only from this helper, so the calling test goes on.
  ASSERT_EQ(actions.size(), item.Count());
  for (int i = 0; i < item.Count(); ++i) {
    const MenuItem& child = item.Child(i);
    const QAction& action = *actions[i];
    SCOPED_TRACE(child.caption);
    EXPECT_EQ(action.isSeparator(), child.IsSeparator());
    EXPECT_EQ(action.isVisible(), child.visible);
    if (child.IsSeparator()) continue;
    // A plain caption must match the action's read text verbatim. Any other caption is passed
    // through ReadCaption on both sides before the comparison.
    EXPECT_EQ(ReadCaption(action.text()).toStdString(),
              child.plainCaption
                  ? child.caption
                  : ReadCaption(QString::fromStdString(child.caption)).toStdString());
    EXPECT_EQ(action.isEnabled(), child.enabled);
    EXPECT_EQ(action.isChecked(), child.checked);
    // Recurses into submenus, so the whole tree is checked down to its leaves.
    if (child.Count() > 0) {
      ASSERT_NE(action.menu(), nullptr);
      ExpectMirrors(action.menu()->actions(), child);
    }
  }
}

// Fixture for the window tests. Each test builds its own program folder through Start.
class MainWindowTest : public testing::WindowTest {
 protected:
  // Only makes sure that a QApplication exists. The window itself is created later, by Start.
  void SetUp() override { EnsureApplication(); }

  // Starts the window on a program folder of chromosomes 5000, 3000, 3000, ... nucleotides long
  // and lets the start-up timer draw the map.
  bool Start(int chromosomes = 2) {
    std::string table;
    for (int n = 1; n <= chromosomes; ++n) {
      // For example, Start(3) writes chr1=5000, chr2=3000 and chr3=3000, each line ending in CRLF.
      table += "chr" + std::to_string(n) + "=" + (n == 1 ? "5000" : "3000") + "\r\n";
    }
    fFolder.Write("_data/chromosomes", table);
    fFolder.Write("_data/colors", CrLf({"x=y"}));
    fFolder.Write("_data/genes", CrLf({"chr1\t1\t100\t+\tg1", "chr2\t5\t90\t-\tg2"}));
    // Returns whether the window started, so that callers can ASSERT on it before touching
    // window() or viewer().
    return StartWindow();
  }
};

TEST_F(MainWindowTest, MapPanelShowsTheFormsPictureAtOneToOne) {
  ASSERT_TRUE(Start());
  const MapPicture& picture = viewer().Picture();
  MapPanel& panel = window().mapPanel();
  // The panel shows the picture unscaled, so the widths are equal and the panel is at least as
  // tall as the 80-row picture.
  ASSERT_EQ(picture.Width(), panel.width());
  ASSERT_EQ(picture.Height(), 80);
  ASSERT_GE(panel.height(), picture.Height());

  // Every pixel of the grabbed panel is compared with the model's picture.
  const QImage shown = panel.grab().toImage();
  int differing = 0;
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x)
      differing += shown.pixel(x, y) != picture.PixelAt(x, y);
  }
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(shown.pixel(5, 30), qRgb(245, 245, 220)) << "inside the band of chr1";
  EXPECT_EQ(shown.pixel(5, 20), qRgb(255, 255, 255)) << "separator at the top of that band";
  // The part of the panel below the picture is white.
  EXPECT_EQ(shown.pixel(5, picture.Height() + 5), qRgb(255, 255, 255)) << "panel below the map";
}

TEST_F(MainWindowTest, WidgetsShowTheirModelsTexts) {
  ASSERT_TRUE(Start());
  EXPECT_EQ(window().windowTitle(), "fg.map");
  EXPECT_EQ(window().scaleLabel().text().toStdString(), viewer().Map().ScaleText());
  EXPECT_EQ(window().firstNtField().lineEdit().text(), "1");
  // The full range for these chromosomes ends at 6000.
  EXPECT_EQ(window().lastNtField().lineEdit().text(), "6000");
  EXPECT_EQ(window().geneIdField().text().toStdString(), viewer().Controls().GeneIdField().text);
  EXPECT_TRUE(window().geneIdField().isEnabled());

  viewer().Run([this] { viewer().ShowStatus("chr2: 1500"); });
  EXPECT_EQ(window().statusLabel().text(), "chr2: 1500");
  // A chromosome id of megabytes in the readout: the label shows its start and end at once,
  // where laying it out whole held the window for seconds at every pointer move.
  viewer().Run(
      [this] { viewer().ShowStatus("id=" + std::string(size_t{4} << 20, 'c') + ": nt=1"); });
  // The 4 MiB id is shortened for display. Both ends must survive, so the chromosome's start and
  // the nt readout stay readable.
  EXPECT_LT(window().statusLabel().text().size(), 2000);
  EXPECT_TRUE(window().statusLabel().text().startsWith("id=ccc"));
  EXPECT_TRUE(window().statusLabel().text().endsWith("c: nt=1"));
}

TEST_F(MainWindowTest, MenuBarMirrorsTheMenuTree) {
  ASSERT_TRUE(Start());
  QMenuBar& bar = *window().menuBar();
  ExpectMirrors(bar.actions(), viewer().MenuBar());
  const QList<QAction*> top = bar.actions();
  ASSERT_GE(top.size(), 4);
  EXPECT_EQ(top.front()->text(), "&File");
  EXPECT_EQ(top[1]->text(), "&View");
  EXPECT_EQ(top[2]->text(), "&Search");
  EXPECT_TRUE(top[2]->isEnabled()) << "the genes have loaded";
  EXPECT_EQ(top[top.size() - 2]->text(), "&Reset");
  EXPECT_EQ(top.back()->text(), "&Help");

  // "exagerate" is the model's caption as it stands.
  QAction* exagerate = ActionCalled(*top.front()->menu(), "exagerate");
  ASSERT_NE(exagerate, nullptr);
  EXPECT_TRUE(exagerate->isCheckable());
  // Triggering twice checks both directions of the toggle, and that the model and the action agree
  // after each one.
  for (const bool expected : {true, false}) {
    exagerate->trigger();
    EXPECT_EQ(viewer().MenuBar().Find("File")->Find("exagerate")->checked, expected);
    EXPECT_EQ(exagerate->isChecked(), expected);
  }
}

TEST_F(MainWindowTest, QuickSearchTakesTheTypedIdAndTheChosenColour) {
  ASSERT_TRUE(Start());
  QLineEdit& id = window().geneIdField();
  id.selectAll();
  QTest::keyClicks(&id, "g2");
  // Down moves the colour box to the next colour, and the selection reaches the model at once.
  QTest::keyClick(&window().colourBox(), Qt::Key_Down);
  EXPECT_EQ(viewer().Controls().SearchColour().selected, 0x00000080u) << "clMaroon follows clBlack";

  // A box the search shows would wait for a click that never comes; answer it instead.
  QTimer::singleShot(0, [] {
    if (QWidget* box = QApplication::activeModalWidget()) box->close();
  });
  QTest::mouseClick(&window().quickSearchButton(), Qt::LeftButton);
  const std::string track = fFolder.Read("temp/temp.posn");
  EXPECT_NE(track.find("#clMaroon"), std::string::npos) << track;
  EXPECT_NE(track.find("\tg2"), std::string::npos) << track;
  // The search may add items to the model's menus, and the bar must still mirror the model
  // afterwards.
  ExpectMirrors(window().menuBar()->actions(), viewer().MenuBar());
}

TEST_F(MainWindowTest, TheLocusBoxGoesWhereItsTextSaysAndOffersNames) {
  ASSERT_TRUE(Start());
  QLineEdit& locus = window().locusField();
  EXPECT_FALSE(locus.toolTip().isEmpty());
  ASSERT_NE(locus.completer(), nullptr);
  QStringList offered;
  for (int i = 0; i < locus.completer()->model()->rowCount(); ++i) {
    offered << locus.completer()->model()->index(i, 0).data().toString();
  }
  // The completer offers chromosome names first and then gene names.
  EXPECT_EQ(offered, QStringList({"chr1", "chr2", "g1", "g2"}));

  QTest::keyClick(&window(), Qt::Key_L, Qt::ControlModifier);
  EXPECT_TRUE(locus.hasFocus()) << "Ctrl+L";
  QTest::keyClicks(&locus, "chr2:1,000-3,000");
  QTest::keyClick(&locus, Qt::Key_Return);
  // On whole pixels about the range asked: 4 nt a column on this 640-column map.
  EXPECT_EQ(viewer().FirstNtField().Text(), "721");
  EXPECT_EQ(viewer().LastNtField().Text(), "3280");
  EXPECT_EQ(window().statusLabel().text(), "chr2:721-3,280");
  // chr2's band, map rows 40 to 59, is outlined for a moment.
  MapPanel& panel = window().mapPanel();
  // The band's outline is drawn in the palette's highlight colour, and each call to marked counts
  // the outlined pixels along one row.
  const QRgb mark = panel.palette().color(QPalette::Highlight).rgb();
  const auto marked = [&panel, mark](int y) {
    const QImage shown = panel.grab().toImage();
    int count = 0;
    for (int x = 0; x < shown.width(); ++x) count += shown.pixel(x, y) == mark;
    return count;
  };
  // Row 41 lies on the top edge of chr2's band, rows 40 to 59, and more than half of that row is
  // marked.
  EXPECT_GT(marked(41), panel.width() / 2) << "the top edge";
  EXPECT_EQ(marked(21), 0) << "chr1 is not marked";
  // The outline disappears again within three seconds.
  EXPECT_TRUE(QTest::qWaitFor([&] { return marked(41) == 0; }, 3000)) << "and the mark goes";
  locus.clear();
  QTest::keyClicks(&locus, "nowhere");
  QTest::keyClick(&locus, Qt::Key_Return);
  EXPECT_EQ(window().statusLabel().text(), "Found no chromosome or gene called \"nowhere\"");
  // An unknown name only changes the status text and leaves the range as it was.
  EXPECT_EQ(viewer().FirstNtField().Text(), "721") << "the view stays";
}

TEST_F(MainWindowTest, TheMarginHidesOrMovesATrackAndTheMenusMarkTheShownOnes) {
  fFolder.Write("t/a.posn", CrLf({"#clRed", "chr1\t10\t20"}));
  fFolder.Write("t/b.posn", CrLf({"#clBlue", "chr1\t10\t20"}));
  fFolder.Write("t/c.posn", CrLf({"#clLime", "chr1\t10\t20"}));
  ASSERT_TRUE(Start());
  // Clicking each track's menu item shows it, so three tracks sit in chr1's band.
  for (const char* track : {"a", "b", "c"}) {
    viewer().Run([&] { viewer().MenuBar().Find("t")->Find(track)->Click(); });
  }
  const auto shown = [this] {
    std::string text;
    for (const std::string& path : viewer().Tracks().Paths()) text += path + " ";
    return text;
  };
  const auto marked = [this] {
    std::string text;
    const MenuItem& menu = *viewer().MenuBar().Find("t");
    for (int i = 0; i < menu.Count(); ++i) text += menu.Child(i).checked ? "x" : "-";
    return text;
  };
  EXPECT_EQ(marked(), "xxx");
  NameMargin& margin = window().nameMargin();
  // Band 1's rows lie at map rows 20, 40 and 60: b is in the middle.
  EXPECT_EQ(margin.trackMenuAt(QPoint(5, 10)), nullptr) << "above the first band";
  // Row 45 falls in the middle track row, which holds b.
  std::unique_ptr<QMenu> menu = margin.trackMenuAt(QPoint(5, 45));
  ASSERT_NE(menu, nullptr);
  const QList<QAction*> actions = menu->actions();
  // The seven items are Hide, Move up, Move down, a separator and the three display modes.
  ASSERT_EQ(actions.size(), 7);
  EXPECT_EQ(actions[0]->text(), "Hide track");
  EXPECT_TRUE(actions[3]->isSeparator());
  EXPECT_EQ(actions[4]->text(), "Collapsed");
  EXPECT_TRUE(actions[4]->isChecked());
  EXPECT_EQ(actions[5]->text(), "Expanded");
  EXPECT_EQ(actions[6]->text(), "Squished");
  actions[5]->trigger();
  // The mode applies to track index 1, the middle one.
  EXPECT_EQ(viewer().Tracks().ModeOf(1), TrackMode::Expanded);
  EXPECT_TRUE(margin.trackMenuAt(QPoint(5, 45))->actions()[5]->isChecked());
  actions[2]->trigger();
  // Move down swaps b with c, which was below it.
  EXPECT_EQ(shown(), "t\\a.posn t\\c.posn t\\b.posn ") << "Move down";
  // After the swap, row 45 holds c, so Hide removes c and its menu item becomes unchecked.
  margin.trackMenuAt(QPoint(5, 45))->actions()[0]->trigger();
  EXPECT_EQ(shown(), "t\\a.posn t\\b.posn ") << "Hide track hid c, in the middle";
  EXPECT_EQ(marked(), "xx-");
  // Two tracks give each band two rows: chr1 and chr2 take 2 × 2 rows, and 2 more rows bring the
  // total to 120 pixels.
  EXPECT_EQ(viewer().Picture().Height(), (2 * 2 + 2) * 20) << "two rows a band";
  std::unique_ptr<QMenu> first = margin.trackMenuAt(QPoint(5, 25));
  // Row 25 is the first track, which has no place to move up to.
  EXPECT_FALSE(first->actions()[1]->isEnabled()) << "the first cannot move up";
}

// Another program writes tracks into the map while the window is open: a menu that opens shows
// them, and a new catalogue folder is a menu of the bar once that menu has closed.
TEST_F(MainWindowTest, TracksWrittenWhileTheWindowIsOpenAreInTheMenusAsTheyOpen) {
  // Only a.posn exists at start. b.posn and the new folder u are written while the window is open.
  fFolder.Write("t/a.posn", CrLf({"#clRed", "chr1\t10\t20"}));
  ASSERT_TRUE(Start());
  QMenu* menu = ActionCalled(*window().menuBar(), "t")->menu();
  ASSERT_NE(menu, nullptr);
  fFolder.Write("t/b.posn", CrLf({"#clBlue", "chr1\t10\t20"}));
  fFolder.Write("u/c.posn", CrLf({"#clLime", "chr1\t10\t20"}));
  // Emitting aboutToShow makes the menu rescan its folder, so b appears as an item.
  emit menu->aboutToShow();
  QStringList captions;
  for (QAction* action : menu->actions()) captions.append(ReadCaption(action->text()));
  EXPECT_EQ(captions, QStringList({"a", "b"}));
  ActionCalled(*menu, "b")->trigger();
  // The tracks from the earlier tests are not shown here, so b alone is on the map.
  EXPECT_EQ(viewer().Tracks().Paths(), std::vector<std::string>{"t\\b.posn"});

  // A new catalogue folder is added to the bar only after the open menu has closed, and
  // processEvents lets that rebuild run.
  emit menu->aboutToHide();
  QCoreApplication::processEvents();
  EXPECT_TRUE(ActionCalled(*ActionCalled(*window().menuBar(), "t")->menu(), "b")->isChecked());
  QAction* added = ActionCalled(*window().menuBar(), "u");
  ASSERT_NE(added, nullptr);
  ASSERT_NE(added->menu(), nullptr);
  ActionCalled(*added->menu(), "c")->trigger();
  EXPECT_EQ(viewer().Tracks().Paths(), (std::vector<std::string>{"t\\b.posn", "u\\c.posn"}));
}

TEST_F(MainWindowTest, SpinEditTypingAndArrowsGoThroughTheModel) {
  ASSERT_TRUE(Start());
  QLineEdit& edit = window().lastNtField().lineEdit();
  const int redraws = viewer().RedrawCount();
  edit.selectAll();
  // Each keystroke updates the model. The x is refused, so the field and the model both read 4000,
  // and the change has already redrawn the map.
  QTest::keyClicks(&edit, "4x000");
  EXPECT_EQ(viewer().LastNtField().Text(), "4000") << "the letter is refused";
  EXPECT_EQ(edit.text(), "4000");
  EXPECT_GT(viewer().RedrawCount(), redraws);

  // Up adds one step, taking 4000 to 5000 here.
  QTest::keyClick(&edit, Qt::Key_Up);
  EXPECT_EQ(viewer().LastNtField().Text(), "5000");
  EXPECT_EQ(edit.text(), "5000");
}

TEST_F(MainWindowTest, LeavingTheFieldClampsATypedValue) {
  ASSERT_TRUE(Start());
  QLineEdit& edit = window().lastNtField().lineEdit();
  edit.selectAll();
  QTest::keyClicks(&edit, "99999");
  // A typed value is kept as typed until the focus leaves the field.
  EXPECT_EQ(viewer().LastNtField().Text(), "99999") << "a typed number is used as typed";
  const int redraws = viewer().RedrawCount();
  QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
  // A synthetic FocusOut event does not clamp at once.
  QApplication::sendEvent(&edit, &leave);
  EXPECT_EQ(viewer().LastNtField().Text(), "99999") << "not while the focus changes hands";
  // The clamp arrives later from the event loop, down to the full range's end of 6000, with
  // exactly one redraw.
  ASSERT_TRUE(QTest::qWaitFor([this] { return viewer().LastNtField().Text() == "6000"; }));
  EXPECT_EQ(edit.text(), "6000");
  EXPECT_EQ(viewer().RedrawCount(), redraws + 1);
}

TEST_F(MainWindowTest, ScrollBarMovesTheMap) {
  ASSERT_TRUE(Start(40));
  MapPanel& panel = window().mapPanel();
  QScrollBar& bar = panel.scrollBar();
  const MapPicture& picture = viewer().Picture();
  ASSERT_TRUE(bar.isVisible());
  // The scroll bar takes its width away from the picture.
  EXPECT_EQ(picture.Width(), panel.width() - ScrollBarState::kWidth);
  // The bar's maximum is exactly how far the picture overflows the panel.
  EXPECT_EQ(bar.maximum(), picture.Height() - panel.height());

  // Scrolling by 30 moves the image up by 30, so panel row y shows picture row y + 30.
  bar.setValue(30);
  EXPECT_EQ(viewer().Map().ImageRect().top, -30);
  const QImage shown = panel.grab().toImage();
  int differing = 0;
  for (int y = 0; y < panel.height(); ++y)
    differing += shown.pixel(5, y) != picture.PixelAt(5, y + 30);
  EXPECT_EQ(differing, 0);
}

TEST_F(MainWindowTest, NamesStandLevelWithTheirBandsAndScrollWithThemUnderAStillRuler) {
  ASSERT_TRUE(Start(40));
  MapPanel& panel = window().mapPanel();
  NameMargin& margin = window().nameMargin();
  RulerBar& ruler = window().ruler();
  // The margin's top is level with the panel's top, and its right edge meets the panel's left
  // edge.
  EXPECT_EQ(margin.mapTo(&window(), QPoint(0, 0)).y(), panel.mapTo(&window(), QPoint(0, 0)).y());
  EXPECT_EQ(margin.mapTo(&window(), QPoint(margin.width(), 0)).x(),
            panel.mapTo(&window(), QPoint(0, 0)).x());
  // The ruler sits directly above the panel.
  EXPECT_EQ(ruler.mapTo(&window(), QPoint(0, ruler.height())),
            panel.mapTo(&window(), QPoint(0, 0)));
  const auto inkIn = [](const QImage& image, int top, int bottom) {
    for (int y = top; y < bottom; ++y) {
      for (int x = 0; x < image.width(); ++x) {
        // Any pixel darker than gray 160 counts as ink, which separates text from the pale band
        // fills.
        if (qGray(image.pixel(x, y)) < 160) return true;
      }
    }
    return false;
  };
  const QImage names = margin.grab().toImage();
  EXPECT_FALSE(inkIn(names, 0, 20)) << "the blank row above the first band";
  EXPECT_TRUE(inkIn(names, 20, 40)) << "chr1";
  EXPECT_TRUE(inkIn(names, 40, 60)) << "chr2";
  const QImage rule = ruler.grab().toImage();
  EXPECT_TRUE(inkIn(rule, 0, rule.height()));

  // After scrolling by 30, each margin row shows what lay 30 rows lower before, while the ruler
  // stays pixel for pixel the same.
  panel.scrollBar().setValue(30);
  const QImage scrolled = margin.grab().toImage();
  int differing = 0;
  for (int y = 0; y + 30 < names.height(); ++y) {
    for (int x = 0; x < names.width(); ++x)
      differing += scrolled.pixel(x, y) != names.pixel(x, y + 30);
  }
  EXPECT_EQ(differing, 0);
  EXPECT_TRUE(ruler.grab().toImage() == rule);
}

TEST_F(MainWindowTest, TheViewMenuHidesTheNamesAndTheMapTakesTheirRoom) {
  // Clearing the settings first means a saved choice from an earlier run cannot hide the margin
  // before the test starts.
  QSettings().clear();
  ASSERT_TRUE(Start());
  MapPanel& panel = window().mapPanel();
  ASSERT_TRUE(window().nameMargin().isVisible());
  const int left = panel.mapTo(&window(), QPoint(0, 0)).x();
  EXPECT_GT(left, 0);
  QAction* view = ActionCalled(*window().menuBar(), "View");
  ASSERT_NE(view, nullptr);
  QAction* names = ActionCalled(*view->menu(), "Names Beside the Map");
  ASSERT_NE(names, nullptr);
  names->trigger();
  // The margin's room is handed back to the map, so the panel moves to the window's left edge.
  EXPECT_TRUE(QTest::qWaitFor([&] { return panel.mapTo(&window(), QPoint(0, 0)).x() == 0; }));
  EXPECT_FALSE(window().nameMargin().isVisible());
  // The choice is stored in the settings, and the settings are cleared again at the end for later
  // tests.
  EXPECT_EQ(QSettings().value("namesBesideTheMap").toString(), "hidden");
  QSettings().clear();
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
 public:
  // Counts paint events delivered to the widget the filter is installed on.
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    paints += event->type() == QEvent::Paint;
    // Returns false, so every event still reaches the widget.
    return false;
  }
};

TEST_F(MainWindowTest, LongWorkShowsProgressAndRepaintsWithoutRunningOtherHandlers) {
  ASSERT_TRUE(Start());
  QProgressBar& bar = window().progressBar();
  EXPECT_FALSE(bar.isVisible());
  PaintCounter counter;
  window().mapPanel().installEventFilter(&counter);
  const int redraws = viewer().RedrawCount();
  // Everything here runs inside one handler, where the resize's redraw must wait. The progress
  // calls still let paint events through, so the map repaints while the handler works.
  viewer().Run([&] {
    viewer().ShowStatus(std::string(400, 'x'));
    window().syncControls();
    window().resize(window().width() - 40, window().height() - 30);
    window().mapPanel().update();
    fSession->host().ShowProgress("Reading depth.graph", 50, 200);
    EXPECT_TRUE(bar.isVisible());
    // 50 of 200 is shown as 25%.
    EXPECT_EQ(bar.text(), "Reading depth.graph 25%");
    // The bar is wide enough for its text plus 20 pixels, even beside a 400-character status text.
    EXPECT_GE(bar.width(), bar.fontMetrics().horizontalAdvance(bar.text()) + 20)
        << "the task and its percentage fit beside a long status text";
    EXPECT_GT(counter.paints, 0) << "the map repaints during the work";
    EXPECT_EQ(viewer().RedrawCount(), redraws) << "the resize's redraw waits for the handler";
    fSession->host().ShowProgress("Exporting", 3, 0);
    // A total of 0 gives a bar of unknown length.
    EXPECT_EQ(bar.maximum(), 0) << "a bar of work of unknown length";
    fSession->host().EndProgress();
  });
  EXPECT_FALSE(bar.isVisible());
  // The redraw deferred during the handler runs exactly once, after it ends.
  EXPECT_TRUE(QTest::qWaitFor([&] { return viewer().RedrawCount() == redraws + 1; }));
}

TEST_F(MainWindowTest, ExportsTellTheirFullPathForAWhileOverTheStatusText) {
  ASSERT_TRUE(Start());
  viewer().Run([this] { viewer().ShowStatus("nt=1-2"); });
  QAction* save = ActionCalled(*window().menuBar()->actions().front()->menu(), "Save Screen Map");
  ASSERT_NE(save, nullptr);
  save->trigger();
  // The full path is a temporary status bar message. The model's status text and the label keep
  // their own text.
  EXPECT_EQ(window().statusBar()->currentMessage(),
            "Saved " + QString::fromStdString(fFolder.Path()) + "screen_map.bmp");
  EXPECT_EQ(viewer().Controls().StatusLine().text, "nt=1-2") << "the model's status text stays";
  EXPECT_EQ(window().statusLabel().text(), "nt=1-2");
  ActionCalled(*window().menuBar()->actions().front()->menu(), "Save Genome Map")->trigger();
  EXPECT_EQ(window().statusBar()->currentMessage(),
            "Saved " + QString::fromStdString(fFolder.Path()) + "genome_map.bmp");
}

TEST_F(MainWindowTest, ClosingTheWindowWritesTheErrorLog) {
  ASSERT_TRUE(Start());
  // The error log is written only when the window closes.
  EXPECT_FALSE(fFolder.Exists("_stats/error-log"));
  window().close();
  EXPECT_TRUE(fFolder.Exists("_stats/error-log"));
}

TEST_F(MainWindowTest, ExitItemClosesTheWindow) {
  ASSERT_TRUE(Start());
  QAction* exit = ActionCalled(*window().menuBar()->actions().front()->menu(), "Exit");
  ASSERT_NE(exit, nullptr);
  exit->trigger();
  // Exit closes the window through the event loop, which is why the test waits for it.
  EXPECT_TRUE(QTest::qWaitFor([this] { return !window().isVisible(); }));
  EXPECT_TRUE(fFolder.Exists("_stats/error-log"));
}

// Clears a variable for the scope of a test.
class UnsetVariable {
 public:
  // Remembers any existing value before unsetting the variable. The name pointer is kept, so it
  // must outlive the object, as a string literal does.
  explicit UnsetVariable(const char* name) : fName(name) {
    if (const char* value = std::getenv(name)) fValue = value;
    ::unsetenv(name);
  }
  ~UnsetVariable() {
    // Restores the variable only if it had a value, so a variable that was unset stays unset.
    if (fValue) ::setenv(fName, fValue->c_str(), 1);
  }

 private:
  const char* fName;
  std::optional<std::string> fValue;
};

TEST(RunQtApplicationTest, WithoutADisplaySaysHowToRenderHeadlessly) {
  // With no X11, no Wayland and no forced Qt platform, RunQtApplication has no display to open.
  const UnsetVariable display("DISPLAY"), wayland("WAYLAND_DISPLAY"), platform("QT_QPA_PLATFORM");
  char name[] = "strandelia";
  char* argv[] = {name, nullptr};
  ::testing::internal::CaptureStderr();
  // It returns 1, and the captured stderr names the missing display and the --batch option.
  const int status = RunQtApplication(1, argv, ProgramLocation{});
  const std::string message = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 1);
  EXPECT_NE(message.find("no display"), std::string::npos) << message;
  EXPECT_NE(message.find("--batch"), std::string::npos) << message;
}

}  // namespace
}  // namespace strandelia
