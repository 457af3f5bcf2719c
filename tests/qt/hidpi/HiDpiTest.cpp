// The window on a screen 1600 by 1000 device pixels at a scale factor of 2: 800 by 500 logical
// pixels. This program has one application for all its tests, made for that screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

#include <unistd.h>

#include "qt/MainWindow.h"
#include "qt/MapPanel.h"
#include "qt/QtSession.h"
#include "qt/QtTestSupport.h"
#include "support/TestSupport.h"
#include "viewer/Viewer.h"

namespace strandelia {
namespace {

using testing::CrLf;
using testing::TempFolder;

// Set before the application exists. Each process writes a file of its own: ctest runs these
// tests in parallel processes, and one read a file another was rewriting.
struct ScreenFile {
  std::string path = (std::filesystem::temp_directory_path() /
                      ("strandelia-hidpi-screen-" + std::to_string(::getpid()) + ".json"))
                         .string();
  ~ScreenFile() {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
};
const ScreenFile kScreenFile;

const bool kScreenChosen = [] {
  const std::string& config = kScreenFile.path;
  std::ofstream(config) << R"({"screens": [{"name": "hidpi", "x": 0, "y": 0, "width": 1600,)"
                           R"( "height": 1000, "logicalDpi": 96, "logicalBaseDpi": 96}]})";
  ::setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).c_str(), 1);
  ::setenv("QT_SCALE_FACTOR", "2", 1);
  return true;
}();

class HiDpiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kScreenChosen);
    testing::EnsureApplication();
    // Twelve megabases on two chromosomes, as large as the demo map's.
    fFolder.Write("_data/chromosomes", CrLf({"chr1=12000000", "chr2=8000000"}));
    fFolder.Write("_data/colors", CrLf({"x=y"}));
    fSession =
        std::make_unique<QtSession>(ProgramLocation{fFolder.Path() + "fg.exe", fFolder.Path()});
    fSession->start();
    ASSERT_TRUE(QTest::qWaitFor([this] { return viewer().Initialised(); }));
    // The last resize's redraw has run.
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return viewer().Picture().Width() == 2 * panel().width(); }));
  }

  Viewer& viewer() { return fSession->viewer(); }
  MainWindow& window() { return fSession->window(); }
  MapPanel& panel() { return window().mapPanel(); }

  TempFolder fFolder;
  std::unique_ptr<QtSession> fSession;
};

TEST_F(HiDpiTest, TheMapHasAColumnForEveryDevicePixelAndRowsTwiceAsHigh) {
  ASSERT_EQ(panel().devicePixelRatioF(), 2.0);
  const MapPicture& picture = viewer().Picture();
  EXPECT_EQ(picture.Width(), 2 * panel().width()) << "twice the logical width";
  EXPECT_EQ(picture.Height(), (2 + 2) * 20) << "rows of 20 logical pixels";
  EXPECT_EQ(viewer().Map().ScaleText(),
            "Scale: " + std::to_string(12001000 / picture.Width()) + " nt/pixel")
      << "the scale of the drawn bitmap";
  EXPECT_EQ(window().scaleLabel().text().toStdString(), viewer().Map().ScaleText());

  const QImage shown = panel().grab().toImage();
  ASSERT_EQ(shown.width(), picture.Width());
  int differing = 0;
  for (int y = 0; y < 2 * picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x)
      differing += shown.pixel(x, y) != picture.PixelAt(x, y / 2);
  }
  EXPECT_EQ(differing, 0) << "each map row shown two device rows high";
  // Band 1: map rows 20 and 21 are its white separator, 22 to 39 its beige background.
  int beige = 0;
  for (int y = 0; y < shown.height(); ++y) beige += shown.pixel(100, y) == 0xFFF5F5DC;
  EXPECT_EQ(beige, 2 * 2 * 18) << "two bands of 18 map rows, 36 device rows each";
}

TEST_F(HiDpiTest, PointerReadoutsAreInMapPixels) {
  const auto send = [this](QEvent::Type type, QPointF at, Qt::MouseButtons buttons,
                           Qt::KeyboardModifiers keys) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, panel().mapToGlobal(at), button, buttons, keys);
    QApplication::sendEvent(&panel(), &event);
  };
  const int32_t scale = viewer().Map().NtPerPixel();
  const auto readout = [scale](int x, int y, int n, const char* id) {
    const int64_t nt = int64_t{x} * scale + 1;
    return "X=" + std::string(x < 1000 ? " " : "") + std::to_string(x) +
           ": Y=  " + std::to_string(y) + " | chromosome num=   " + std::to_string(n) +
           ": id=" + id + ": nt=" + std::to_string(nt) + "-" + std::to_string(nt + scale);
  };
  // Logical (101, 30) is map column 202 (device pixel 202) and map row 30, in band 1 (map rows
  // 20 to 39); a pointer between logical pixels reaches the device column it is over.
  send(QEvent::MouseMove, QPointF(101, 30), Qt::NoButton, Qt::NoModifier);
  EXPECT_EQ(window().statusLabel().text().toStdString(), readout(202, 30, 1, "chr1"));
  send(QEvent::MouseMove, QPointF(101.5, 30.5), Qt::NoButton, Qt::NoModifier);
  EXPECT_EQ(window().statusLabel().text().toStdString(), readout(203, 30, 1, "chr1"));
  send(QEvent::MouseMove, QPointF(101, 45), Qt::NoButton, Qt::NoModifier);
  EXPECT_EQ(window().statusLabel().text().toStdString(), readout(202, 45, 2, "chr2"))
      << "band 2 begins at logical row 40, device row 80";

  send(QEvent::MouseButtonPress, QPointF(50, 30), Qt::LeftButton, Qt::ShiftModifier);
  send(QEvent::MouseMove, QPointF(150, 30), Qt::LeftButton, Qt::ShiftModifier);
  send(QEvent::MouseButtonRelease, QPointF(150, 30), Qt::NoButton, Qt::ShiftModifier);
  EXPECT_EQ(viewer().FirstNtField().Text(), std::to_string(100 * scale + 1))
      << "a Shift-drag zooms";
  EXPECT_EQ(viewer().LastNtField().Text(), std::to_string(301 * scale))
      << "to the last nucleotide of column 300";
}

TEST_F(HiDpiTest, TheWindowAndItsToolPanelFitTheScreen) {
  const QRect screen = window().screen()->availableGeometry();
  ASSERT_EQ(screen.width(), 800);
  EXPECT_LE(window().frameGeometry().width(), screen.width());
  EXPECT_LE(window().minimumSizeHint().width(), screen.width());
  window().showNormal();
  EXPECT_LE(window().frameGeometry().height(), screen.height()) << "not maximised either";
  window().showMaximized();
  QTest::qWait(50);
  // Every menu stays on the menu bar beside the locus box, none behind an overflow button.
  QMenuBar* bar = window().menuBar();
  const QWidget* corner = bar->cornerWidget(Qt::TopRightCorner);
  ASSERT_NE(corner, nullptr);
  for (QAction* menu : bar->actions()) {
    SCOPED_TRACE(menu->text().toStdString());
    const QRect place = bar->actionGeometry(menu);
    EXPECT_FALSE(place.isEmpty());
    EXPECT_LE(place.right(), corner->geometry().left());
  }
  // Nothing in the tool panel is narrower than it needs to be, so no caption is cut.
  QWidget* toolPanel = window().scaleLabel().parentWidget();
  for (QWidget* control : toolPanel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    SCOPED_TRACE(control->metaObject()->className());
    EXPECT_GE(control->width(),
              std::min(control->minimumSizeHint().width(), control->maximumWidth()));
    EXPECT_LE(control->geometry().right(), toolPanel->width());
  }
}

}  // namespace
}  // namespace strandelia
