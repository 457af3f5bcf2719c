// The window on a screen 1600 by 1000 device pixels at a scale factor of 2: 800 by 500 logical
// pixels. This program has one application for all its tests, made for that screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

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

// Set before the application exists.
const bool kScreenChosen = [] {
  const std::string config =
      (std::filesystem::temp_directory_path() / "strandelia-hidpi-screen.json").string();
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

TEST_F(HiDpiTest, TheMapHasAPixelForEveryDevicePixel) {
  ASSERT_EQ(panel().devicePixelRatioF(), 2.0);
  const MapPicture& picture = viewer().Picture();
  EXPECT_EQ(picture.Width(), 2 * panel().width()) << "twice the logical width";
  EXPECT_EQ(viewer().Map().ScaleText(),
            "Scale: " + std::to_string(12001000 / picture.Width()) + " nt/pixel")
      << "the scale of the drawn bitmap";
  EXPECT_EQ(window().scaleLabel().text().toStdString(), viewer().Map().ScaleText());

  const QImage shown = panel().grab().toImage();
  ASSERT_EQ(shown.width(), picture.Width());
  int differing = 0;
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x)
      differing += shown.pixel(x, y) != picture.PixelAt(x, y);
  }
  EXPECT_EQ(differing, 0) << "shown at 1:1 in device pixels";
}

TEST_F(HiDpiTest, PointerReadoutsAreInBitmapPixels) {
  const auto send = [this](QEvent::Type type, QPointF at, Qt::MouseButtons buttons,
                           Qt::KeyboardModifiers keys) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, panel().mapToGlobal(at), button, buttons, keys);
    QApplication::sendEvent(&panel(), &event);
  };
  const int32_t scale = viewer().Map().NtPerPixel();
  const auto readout = [scale](int x, int y) {
    const int64_t nt = int64_t{x} * scale + 1;
    return "X=" + std::string(x < 1000 ? " " : "") + std::to_string(x) +
           ": Y=  " + std::to_string(y) +
           " | chromosome num=   1: id=chr1: nt=" + std::to_string(nt) + "-" +
           std::to_string(nt + scale);
  };
  // Logical (101, 15) is device (202, 30), in band 1 (device rows 20 to 39); a pointer between
  // logical pixels reaches the device pixel it is over.
  send(QEvent::MouseMove, QPointF(101, 15), Qt::NoButton, Qt::NoModifier);
  EXPECT_EQ(window().statusLabel().text().toStdString(), readout(202, 30));
  send(QEvent::MouseMove, QPointF(101.5, 15.5), Qt::NoButton, Qt::NoModifier);
  EXPECT_EQ(window().statusLabel().text().toStdString(), readout(203, 31));

  send(QEvent::MouseButtonPress, QPointF(50, 15), Qt::LeftButton, Qt::ShiftModifier);
  send(QEvent::MouseMove, QPointF(150, 15), Qt::LeftButton, Qt::ShiftModifier);
  send(QEvent::MouseButtonRelease, QPointF(150, 15), Qt::NoButton, Qt::ShiftModifier);
  EXPECT_EQ(viewer().FirstNtField().Text(), std::to_string(100 * scale + 1))
      << "a Shift-drag zooms";
  EXPECT_EQ(viewer().LastNtField().Text(), std::to_string(300 * scale + 1));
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
