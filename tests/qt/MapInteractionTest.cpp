/*
 * Drives the main window's map panel with synthetic mouse events and menu actions, then checks the
 * viewer model, the status line and the dialogs that open. The fixture writes a small map folder
 * and starts the window. Dialogs run modally, and the step that opens one returns only after it
 * closes. Each test therefore registers its answer with whenModal or whenMessageBox before that
 * step. Answers close dialogs of any unexpected type so a test cannot hang on them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "qt/GeneListDialog.h"
#include "qt/IdListDialog.h"
#include "qt/MainWindow.h"
#include "qt/MapAboutDialog.h"
#include "qt/MapPanel.h"
#include "qt/QtSession.h"
#include "qt/QtTestSupport.h"
#include "qt/SoftwareAboutDialog.h"
#include "qt/SpinEditWidget.h"
#include "qt/WindowTest.h"
#include "support/TestSupport.h"
#include "viewer/Viewer.h"

namespace strandelia {
namespace {

using testing::ActionCalled;
using testing::CrLf;

class MapInteractionTest : public testing::WindowTest {
 protected:
  // Two chromosomes, the genes of the searches and one track with a red feature on chr1.
  void SetUp() override {
    // Files are written with CRLF line ends; a.posn marks chr1 15000 to 15100 under its #clRed
    // line.
    fFolder.Write("_data/chromosomes", CrLf({"chr1=99999", "chr2=50000"}));
    fFolder.Write("_data/colors", CrLf({"x=y"}));
    fFolder.Write("_data/genes", CrLf({"chr1\t100\t900\t+\tg1", "chr2\t5\t90\t-\tg2"}));
    fFolder.Write("t/a.posn", CrLf({"#clRed", "chr1\t15000\t15100"}));
    ASSERT_TRUE(StartWindow());
  }

  MapPanel& panel() { return window().mapPanel(); }
  // Column holding nt on the current map: with FirstNt 1 and 100 nt a pixel, nt 10000 gives
  // (10000-1)/100 = 99.
  int columnOf(int32_t nt) { return (nt - viewer().Map().FirstNt()) / viewer().Map().NtPerPixel(); }
  // First nucleotide of column x: with the same map, column 99 begins at 99*100+1 = 9901, and
  // lastNtAt(99) is 10000.
  int32_t ntAt(int x) { return x * viewer().Map().NtPerPixel() + viewer().Map().FirstNt(); }
  // The last nucleotide of column x: the one before the next column's first.
  int32_t lastNtAt(int x) { return ntAt(x + 1) - 1; }
  QAction* menuAction(const QString& menu, const QString& item) {
    QAction* top = ActionCalled(window().menuBar()->actions(), menu);
    // Null when the menu, its submenu or the item is absent.
    return top != nullptr && top->menu() != nullptr ? ActionCalled(top->menu()->actions(), item)
                                                    : nullptr;
  }
  // Runs act on the modal window of type Window that the next step opens, once it is up, however
  // many others come before it. One that never comes leaves act unrun; the tests then see its
  // effects missing.
  template <class Window>
  void whenModalIs(std::function<void(Window&)> act) {
    testing::WhenModalIs<Window>(window(), std::move(act));
  }
  void whenModal(std::function<void(QDialog&)> act) { whenModalIs<QDialog>(std::move(act)); }
  void whenMessageBox(std::function<void(QMessageBox&)> act) {
    whenModalIs<QMessageBox>(std::move(act));
  }
  // Displays t\a.posn: every band gets one row, chr1's covering rows 20 to 39.
  void showTrack() {
    // ASSERT in a helper returns from the helper only, so the test body goes on and a missing
    // track shows up as later failures.
    QAction* track = menuAction("t", "a");
    ASSERT_NE(track, nullptr);
    track->trigger();
    ASSERT_EQ(viewer().Tracks().Count(), 1);
  }
};

TEST_F(MapInteractionTest, DragDrawsTheBandAndTheGeneListsZoomInZooms) {
  showTrack();
  // The band spans nt 10000 to 90000 across rows 25 to 35; first and last are the outer ends of
  // its edge columns, which the status line reports.
  const int x1 = columnOf(10000);
  const int x2 = columnOf(90000);
  const int32_t first = ntAt(x1);
  const int32_t last = lastNtAt(x2);
  // Press and move without a release: the band is shown while the button is held.
  QTest::mousePress(&panel(), Qt::LeftButton, {}, QPoint(x1, 25));
  QTest::mouseMove(&panel(), QPoint(x2, 35));
  ASSERT_TRUE(viewer().Band().Visible());
  EXPECT_EQ(window().statusLabel().text().toStdString(),
            "nt=" + std::to_string(first) + "-" + std::to_string(last));

  // The band inverts dots of its outline on screen and leaves the picture and the inside alone.
  const QImage shown = panel().grab().toImage();
  const MapPicture& picture = viewer().Picture();
  int onOutline = 0;
  int elsewhere = 0;
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      const QRgb expected = picture.PixelAt(x, y);
      if (shown.pixel(x, y) == expected) continue;
      // Every pixel that differs from the bitmap must lie on the edges of the band's rectangle.
      const bool outline =
          x >= x1 && x <= x2 && y >= 25 && y <= 35 && (x == x1 || x == x2 || y == 25 || y == 35);
      ++(outline ? onOutline : elsewhere);
      if (outline) {
        // Such pixels hold the bitwise inverse of the bitmap's RGB; the alpha byte is masked off.
        EXPECT_EQ(shown.pixel(x, y) & 0xFFFFFF, ~expected & 0xFFFFFF);
      }
    }
  }
  // A dotted outline changes only some of its pixels, so more than half the band's width in
  // changed pixels stands for dots along both long edges.
  EXPECT_GT(onOutline, (x2 - x1) / 2) << "dots along both long edges";
  EXPECT_EQ(elsewhere, 0);
  EXPECT_TRUE(picture.IsWhite(x1, 20)) << "the separator stays white in the map bitmap";

  std::string caption;
  std::string firstLine;
  int caret = -1;
  // The release opens the gene list modally, so the answer is set up first; it records what the
  // dialog shows and clicks Zoom In.
  whenModal([&](QDialog& dialog) {
    caption = dialog.windowTitle().toStdString();
    auto* geneList = dynamic_cast<GeneListDialog*>(&dialog);
    if (geneList == nullptr) {
      dialog.close();
      return;
    }
    EXPECT_TRUE(viewer().Band().Visible()) << "the band stays while the report is read";
    firstLine = geneList->report().document()->firstBlock().text().toStdString();
    caret = geneList->report().textCursor().position();
    QTest::mouseClick(&geneList->zoomInButton(), Qt::LeftButton);
  });
  // Returns only after the dialog has been answered.
  QTest::mouseRelease(&panel(), Qt::LeftButton, {}, QPoint(x2, 35));
  EXPECT_EQ(caption, "Gene List Dialog");
  EXPECT_EQ(firstLine, "Selected chromosomes:  chr1 ");
  EXPECT_EQ(caret, 0);
  EXPECT_FALSE(viewer().GeneList().IsOpen());
  // Zoom In shows the region whole, on whole pixels.
  const MapView& map = viewer().Map();
  // After Zoom In the map covers all of first..last, and its span is a whole number of nucleotides
  // per pixel across the picture's width.
  EXPECT_LE(map.FirstNt(), first);
  EXPECT_GE(DrawnLast(map.Columns()), last);
  EXPECT_EQ(map.LastNt() - map.FirstNt() + 1, map.NtPerPixel() * map.Picture().Width());
  EXPECT_EQ(window().firstNtField().lineEdit().text().toStdString(), std::to_string(map.FirstNt()));
  EXPECT_FALSE(viewer().Band().Visible()) << "the zoomed map replaced it";
}

TEST_F(MapInteractionTest, ShiftDragZoomsAndFollowsThePointerBelowTheMap) {
  const int x1 = columnOf(20000);
  const int x2 = columnOf(60000);
  const int32_t first = ntAt(x1);
  const int32_t last = lastNtAt(x2);
  // Ten pixels below the bitmap yet still inside the panel, as the ASSERT checks.
  const int below = viewer().Picture().Height() + 10;
  ASSERT_LT(below, panel().height());
  bool dialogShown = false;
  whenModal([&](QDialog& dialog) {
    dialogShown = true;
    dialog.close();
  });
  QTest::mousePress(&panel(), Qt::LeftButton, Qt::ShiftModifier, QPoint(x1, 30));
  QTest::mouseMove(&panel(), QPoint(x2, below));
  // The band's end row stops at the bitmap's height although the pointer is further down.
  EXPECT_EQ(viewer().Band().End().y, viewer().Picture().Height())
      << "clamped to the bitmap's height";
  // With Shift the release zooms straight to the band: the first and last fields take its edge
  // nucleotides and no gene list opens.
  QTest::mouseRelease(&panel(), Qt::LeftButton, Qt::ShiftModifier, QPoint(x2, below));
  EXPECT_EQ(viewer().FirstNtField().Text(), std::to_string(first));
  EXPECT_EQ(viewer().LastNtField().Text(), std::to_string(last));
  EXPECT_FALSE(dialogShown);
}

TEST_F(MapInteractionTest, HoverReadsOutTheChromosomeAndTrack) {
  showTrack();
  const int x = columnOf(50000);
  QTest::mouseMove(&panel(), QPoint(x, 30));
  const std::string status = window().statusLabel().text().toStdString();
  // rfind at position 0 checks that the status begins with "X=".
  EXPECT_EQ(status.rfind("X=", 0), 0u) << status;
  // The chromosome part reports chr1 and the first nucleotide of column x.
  EXPECT_NE(status.find("| chromosome num=   1: id=chr1: nt=" + std::to_string(ntAt(x)) + "-"),
            std::string::npos)
      << status;
  EXPECT_NE(status.find("|t\\a.posn"), std::string::npos) << status;

  // Row 20 is the white separator above chr1's rows, where the status is emptied.
  QTest::mouseMove(&panel(), QPoint(x, 20));
  EXPECT_EQ(window().statusLabel().text(), "") << "white separator";
}

TEST_F(MapInteractionTest, AboutBoxesOpenModallyAndClose) {
  std::string caption;
  std::string credits;
  whenModal([&](QDialog& dialog) {
    caption = dialog.windowTitle().toStdString();
    auto* about = dynamic_cast<MapAboutDialog*>(&dialog);
    if (about == nullptr) {
      dialog.close();
      return;
    }
    credits = about->credits().toPlainText().toStdString();
    QTest::mouseClick(&about->okButton(), Qt::LeftButton);
  });
  // The first box is answered with OK and the second with its close box; both must report closed
  // afterwards.
  menuAction("Help", "About fg.map")->trigger();
  EXPECT_EQ(caption, "About fg.map");
  EXPECT_EQ(credits.rfind("Credits\n\nPut your credits", 0), 0u) << credits;
  EXPECT_FALSE(viewer().MapAbout().IsOpen());

  caption.clear();
  whenModal([&](QDialog& dialog) {
    caption = dialog.windowTitle().toStdString();
    EXPECT_NE(dynamic_cast<SoftwareAboutDialog*>(&dialog), nullptr);
    dialog.close();
  });
  menuAction("Help", "About Strandelia Software")->trigger();
  EXPECT_EQ(caption, "About Strandelia");
  EXPECT_FALSE(viewer().SoftwareAbout().IsOpen()) << "the close box closes it too";
}

TEST_F(MapInteractionTest, IdListSearchAddsItsTrackToTheTempMenu) {
  whenModal([&](QDialog& dialog) {
    auto* list = dynamic_cast<IdListDialog*>(&dialog);
    if (list == nullptr) {
      dialog.close();
      return;
    }
    EXPECT_EQ(dialog.windowTitle(), "Display IDs in list");
    // Two ids are pasted, of which nope is unknown; the name is typed key by key into the name
    // edit.
    list->list().setPlainText("1\tg2\nnope");
    QTest::keyClicks(&list->nameEdit(), "mine");
    QTest::mouseClick(&list->searchButton(), Qt::LeftButton);
  });
  std::string summary;
  // The search reports its result in a message box, which this answer reads and closes.
  whenMessageBox([&](QMessageBox& box) {
    summary = box.text().toStdString();
    box.close();
  });
  menuAction("Search", "Search...")->trigger();
  EXPECT_EQ(summary, "1 of 2 ids was found. Not found: nope.");
  EXPECT_EQ(viewer().IdList().PastedLines().Count(), 2) << "the pasted lines reach the model";
  // The search writes its track under temp, holding the found gene's line and a comment for the
  // missing id.
  const std::string track = fFolder.Read("temp/mine.posn");
  EXPECT_NE(track.find("chr2\t5\t90\t-\tg2"), std::string::npos) << track;
  EXPECT_NE(track.find("# nope was not found!"), std::string::npos) << track;
  // The temp menu may appear after the trigger returns, so the test waits for it; it must sit
  // directly before Reset.
  ASSERT_TRUE(QTest::qWaitFor([this] { return menuAction("temp", "mine") != nullptr; }));
  const QList<QAction*> top = window().menuBar()->actions();
  EXPECT_EQ(top.indexOf(ActionCalled(top, "temp")) + 1, top.indexOf(ActionCalled(top, "Reset")));
}

}  // namespace
}  // namespace strandelia
