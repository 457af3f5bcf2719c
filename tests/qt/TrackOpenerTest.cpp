// Files opened from the window or dropped on it become tracks of the map, as add-track makes
// them, and are shown; a bad file gets one box and leaves the map as it was.
#include <gtest/gtest.h>

#include <QDropEvent>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "import/BigWigWriter.h"
#include "qt/MainWindow.h"
#include "qt/QtSession.h"
#include "qt/QtTestSupport.h"
#include "qt/TrackOpener.h"
#include "qt/WindowTest.h"
#include "support/FolderTree.h"
#include "support/TestSupport.h"
#include "viewer/Viewer.h"

namespace strandelia {
namespace {

using testing::ActionCalled;
using testing::CrLf;
using testing::WhenModalIs;

// Window tests on a fresh map whose chromosomes are chr1 at 100000 and chr2 at 50000, with the
// inputs written under the in folder.
class TrackOpenerTest : public testing::WindowTest {
 protected:
  // The map of the bigWig writer's chromosomes.
  void SetUp() override {
    fFolder.Write("map/_data/chromosomes", CrLf({"chr1=100000", "chr2=50000"}));
    fFolder.Write("map/_data/colors", "");
    fFolder.MakeFolder("in");
    // An assertion in SetUp ends the test before its body when the window does not start.
    ASSERT_TRUE(StartWindow("map/"));
  }

  // Writes the text to in/name and returns the full path, the form the opener and a drop take.
  std::string Input(const std::string& name, const std::string& text) {
    fFolder.Write("in/" + name, text);
    return fFolder.Path() + "in/" + name;
  }
  // Waits for the opener to finish and its tracks to be shown.
  bool Opened(size_t tracks) {
    // True once the opener is idle and exactly that many tracks are shown; a count never reached
    // fails after 10 s.
    return QTest::qWaitFor(
        [&] {
          return !window().trackOpener().busy() &&
                 viewer().Tracks().Count() == static_cast<int>(tracks);
        },
        10000);
  }
  // Reads the captions of the items under a top-level menu, or none when that menu is absent or
  // has no submenu.
  QStringList MenuItems(const QString& menu) {
    QStringList captions;
    QAction* top = ActionCalled(window().menuBar()->actions(), menu);
    if (top == nullptr || top->menu() == nullptr) return captions;
    for (QAction* action : top->menu()->actions())
      captions.append(testing::ReadCaption(action->text()));
    return captions;
  }
};

// Both inputs are selected at once, so one Open Track makes two tracks.
TEST_F(TrackOpenerTest, OpenTrackMakesTracksOfABedAndABigWigAndShowsThem) {
  Input("peaks.bed", "chr1\t100\t200\tp1\nchr2\t10\t20\tp2\n");
  ASSERT_NO_FATAL_FAILURE(testing::WriteBigWig(fFolder.Path() + "in/depth.bw",
                                               {{"chr1", 0, 5000, 2}, {"chr2", 0, 100, 3}}));
  // The handler is set before Open Track is triggered, because the dialog waits as soon as it
  // opens; two quoted names select both files, and accept is invoked on the dialog as OK would.
  WhenModalIs<QFileDialog>(window(), [this](QFileDialog& dialog) {
    dialog.setDirectory(QString::fromStdString(fFolder.Path() + "in"));
    dialog.selectFile("\"peaks.bed\" \"depth.bw\"");
    QMetaObject::invokeMethod(&dialog, "accept");
  });
  // Open Track is looked up in the first menu of the bar.
  QAction* open =
      ActionCalled(window().menuBar()->actions().front()->menu()->actions(), "Open Track...");
  ASSERT_NE(open, nullptr);
  open->trigger();
  ASSERT_TRUE(Opened(2));
  // Track paths are relative to the map, with backslashes: the bed becomes a posn file under bed
  // and the bigWig a graph file under bigwig.
  EXPECT_EQ(viewer().Tracks().Paths(),
            (std::vector<std::string>{"bed\\peaks.posn", "bigwig\\depth.graph"}));
  EXPECT_EQ(MenuItems("bed"), QStringList({"peaks"}));
  EXPECT_EQ(MenuItems("bigwig"), QStringList({"depth"}));
  EXPECT_TRUE(fFolder.Exists("map/bigwig/depth.graph"));
}

TEST_F(TrackOpenerTest, ADroppedVcfBecomesATrackAndIsShown) {
  const std::string vcf =
      Input("calls.vcf",
            "##fileformat=VCFv4.2\n#CHROM\tPOS\tID\tREF\tALT\tQUAL\tFILTER\tINFO\n"
            "chr1\t150\trs1\tA\tG\t.\t.\t.\n");
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(vcf))});
  // The window must accept the drag enter before a drop is sent, as on a real drag.
  QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&window(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&window(), &drop);
  ASSERT_TRUE(Opened(1));
  // The vcf becomes a posn file under vcf, shown under its own menu.
  EXPECT_EQ(viewer().Tracks().Paths(), std::vector<std::string>{"vcf\\calls.posn"});
  EXPECT_EQ(MenuItems("vcf"), QStringList({"calls"}));
}

TEST_F(TrackOpenerTest, AMalformedFileGetsOneBoxAndTheMapStaysAsItWas) {
  // The second line's start is not a number, so the message must begin with the path and :2: .
  const std::string bed = Input("bad.bed", "chr1\t100\t200\nchr1\tx\t5\n");
  // The map folder's entries are read before opening, to show afterwards that nothing was written.
  const auto before = testing::ReadTree(fFolder.Path() + "map").entries;
  QString shown;
  WhenModalIs<QMessageBox>(window(), [&](QMessageBox& box) {
    shown = box.text();
    box.accept();
  });
  window().trackOpener().open({QString::fromStdString(bed)});
  // Waits until the box has been shown and its text recorded by the handler.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.isEmpty(); }, 10000));
  EXPECT_TRUE(shown.startsWith(QString::fromStdString(bed + ":2: "))) << shown.toStdString();
  // Tree and track count match the state before, so the failed file changed nothing.
  EXPECT_EQ(testing::ReadTree(fFolder.Path() + "map").entries, before);
  EXPECT_EQ(viewer().Tracks().Count(), 0);
}

// Cancel stops the conversion at once and leaves nothing of it; the status line says so.
TEST_F(TrackOpenerTest, CancelStopsTheConversionAndLeavesNothing) {
  // 300000 rows make the conversion long enough that Cancel is clicked while it runs; starts cycle
  // below 90000, so every row lies inside chr1.
  std::string rows;
  for (int i = 0; i < 300000; ++i)
    rows += "chr1\t" + std::to_string(i % 90000) + "\t" + std::to_string(i % 90000 + 50) + "\n";
  const std::string bed = Input("many.bed", rows);
  const auto before = testing::ReadTree(fFolder.Path() + "map").entries;
  window().trackOpener().open({QString::fromStdString(bed)});
  // The cancel button shows as soon as opening starts.
  EXPECT_TRUE(window().trackOpener().cancelButton().isVisibleTo(&window()));
  window().trackOpener().cancelButton().click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window().trackOpener().busy(); }, 10000));
  // A short wait lets late writes or status updates land before the checks.
  QTest::qWait(50);
  EXPECT_EQ(testing::ReadTree(fFolder.Path() + "map").entries, before);
  EXPECT_EQ(viewer().Controls().StatusLine().text, "Stopped opening many.bed: nothing was written");
}

}  // namespace
}  // namespace strandelia
