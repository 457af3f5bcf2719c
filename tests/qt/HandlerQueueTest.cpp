#include "qt/HandlerQueue.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <string>
#include <vector>

#include "qt/MainWindow.h"
#include "qt/MapPanel.h"
#include "qt/QtSession.h"
#include "qt/QtTestSupport.h"
#include "support/TestSupport.h"
#include "viewer/Viewer.h"

namespace strandelia {
namespace {

using testing::CrLf;
using testing::EnsureApplication;
using testing::TempFolder;

class HandlerQueueTest : public ::testing::Test {
 protected:
  void SetUp() override { EnsureApplication(); }
};

TEST_F(HandlerQueueTest, WorkRunsFromTheEventLoopOncePerKeyInOrderOfFirstAsking) {
  HandlerQueue queue;
  std::vector<std::string> ran;
  const int first = 0;
  const int second = 0;
  queue.post(&first, [&] { ran.push_back("first, old"); });
  queue.post(&second, [&] { ran.push_back("second"); });
  queue.post(&first, [&] { ran.push_back("first, new"); });
  EXPECT_TRUE(ran.empty()) << "nothing runs inside the event that asks";
  EXPECT_TRUE(queue.isPending(&first));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !queue.isPending(&second); }));
  EXPECT_EQ(ran, (std::vector<std::string>{"first, new", "second"}));
}

TEST_F(HandlerQueueTest, WorkWaitsWhileAHandlerWaitsInANestedLoop) {
  HandlerQueue queue;
  int runs = 0;
  {
    const HandlerQueue::Nesting box(queue);
    queue.post(&queue, [&] { ++runs; });
    QTest::qWait(30);
    EXPECT_EQ(runs, 0) << "the events of the box's loop do not reach it";
    { const HandlerQueue::Nesting nested(queue); }
    QTest::qWait(30);
    EXPECT_EQ(runs, 0) << "an inner loop that ends does not release it";
  }
  EXPECT_EQ(runs, 0) << "the handler that opened the box goes on first";
  EXPECT_TRUE(QTest::qWaitFor([&] { return runs == 1; }));
}

TEST_F(HandlerQueueTest, ClearingStopsWorkThatWaits) {
  HandlerQueue queue;
  int runs = 0;
  const int later = 0;
  queue.post(&queue, [&] {
    ++runs;
    queue.clear();
  });
  queue.post(&later, [&] { ++runs; });
  QTest::qWait(30);
  EXPECT_EQ(runs, 1);
}

// The window is resized again and again, maximised and restored, while the redraws it causes
// raise error boxes; each box is answered a little later, once the resize has been handled.
// Before redraws were queued, the second box opened inside the toolkit's layout and the process
// died as the first was answered.
class ResizeWhileBoxOpenTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { EnsureApplication(); }
};

TEST_P(ResizeWhileBoxOpenTest, WindowLivesAndBoxesNeverNest) {
  TempFolder folder;
  folder.Write("_data/chromosomes", CrLf({"chr1=99999", "chr2=50000"}));
  folder.Write("_data/colors", CrLf({"x=y"}));
  folder.Write("t/bad.posn", CrLf({"#orange", "#", "chr1\t100\t2000"}));
  folder.Write("t/gone.posn", CrLf({"#clRed", "#", "chr1\t100\t2000"}));
  QtSession session(ProgramLocation{folder.Path() + "fg.exe", folder.Path()});
  session.start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return session.viewer().Initialised(); }));
  MainWindow& window = session.window();
  QAction* catalogue = testing::ActionCalled(window.menuBar()->actions(), "t");
  ASSERT_NE(catalogue, nullptr);
  QAction* track = testing::ActionCalled(catalogue->menu()->actions(), GetParam());
  ASSERT_NE(track, nullptr);
  const bool deleteFile = std::string(GetParam()) == "gone";
  if (deleteFile) {
    track->trigger();
    std::filesystem::remove(folder.Path() + "t/gone.posn");
  }

  int boxes = 0;
  int mostOpen = 0;
  QElapsedTimer since;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    int open = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
      open += qobject_cast<QMessageBox*>(widget) != nullptr && widget->isVisible();
    mostOpen = std::max(mostOpen, open);
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    // Boxes live on the stack, so a new one may have the address of the last.
    if (!box->property("resized").toBool()) {
      box->setProperty("resized", true);
      since.start();
      switch (++boxes % 3) {
        case 0:
          window.resize(600 + boxes * 10, 500 + boxes * 7);
          break;
        case 1:
          window.showMaximized();
          break;
        default:
          window.showNormal();
      }
      return;
    }
    if (since.elapsed() > 40) box->accept();
  });
  answer.start(1);
  if (!deleteFile) track->trigger();
  // Between boxes the window is resized too, so that every redraw has a box to raise.
  for (int i = 0; boxes < 9 && i < 1000; ++i) {
    if (QApplication::activeModalWidget() == nullptr) window.resize(700 + i * 3, 600 + i * 2);
    QTest::qWait(10);
  }
  ASSERT_GE(boxes, 9);
  answer.stop();
  // The last box is answered; the redraws it leaves waiting run and raise the next.
  while (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
    box->accept();
    QTest::qWait(20);
  }
  EXPECT_EQ(mostOpen, 1);
  EXPECT_TRUE(window.isVisible());
  if (deleteFile) {
    // The missing file does not stop the drawing: the map fits the window's last size.
    EXPECT_EQ(session.viewer().Picture().Width(), window.mapPanel().width());
  }
}

// A colour text of a megabyte is quoted in the error box: laid out whole it held the window for
// a quarter of a minute, in a box wider than the screen.
TEST_F(HandlerQueueTest, AHugeErrorTextOpensAShortBoxAtOnce) {
  TempFolder folder;
  folder.Write("_data/chromosomes", CrLf({"chr1=99999"}));
  folder.Write("_data/colors", "");
  folder.Write("t/huge.posn", "#" + std::string(size_t{1} << 20, 'x') + "\r\n#\r\nchr1\t1\t9\r\n");
  QtSession session(ProgramLocation{folder.Path() + "fg.exe", folder.Path()});
  session.start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return session.viewer().Initialised(); }));
  QAction* catalogue = testing::ActionCalled(session.window().menuBar()->actions(), "t");
  ASSERT_NE(catalogue, nullptr);
  QAction* track = testing::ActionCalled(catalogue->menu()->actions(), "huge");
  ASSERT_NE(track, nullptr);
  qsizetype shown = -1;
  QElapsedTimer opening;
  qint64 openedAfter = -1;
  QTimer::singleShot(0, [&] {
    opening.start();
    track->trigger();
  });
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    openedAfter = opening.elapsed();
    shown = box->text().size();
    box->accept();
  });
  answer.start(5);
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown >= 0; }, 30000));
  EXPECT_LT(shown, 2000);
  EXPECT_LT(openedAfter, 3000);
}

INSTANTIATE_TEST_SUITE_P(Causes, ResizeWhileBoxOpenTest, ::testing::Values("bad", "gone"));

}  // namespace
}  // namespace strandelia
