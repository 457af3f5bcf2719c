#include "qt/QtMain.h"

#include <QApplication>
#include <cstdlib>
#include <iostream>

#include "qt/MainWindow.h"
#include "qt/QtViewer.h"
#include "qt/SignalCloser.h"

namespace strandelia {
namespace {

bool IsSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

}  // namespace

int RunQtApplication(int argc, char** argv, const ProgramLocation& location) {
  // Qt aborts the process when it finds no display; say what to do instead.
  if (!IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY") && !IsSet("QT_QPA_PLATFORM")) {
    std::cerr << "strandelia: no display to open the window on; --batch renders the map "
                 "headlessly\n";
    return 1;
  }
  QApplication application(argc, argv);
  QtViewer viewer(location);
  const SignalCloser closer([&viewer] {
    // Leaving every event loop first keeps a box shown during shutdown from waiting for a click.
    QCoreApplication::exit(0);
    viewer.window().close();
  });
  viewer.start();
  return viewer.window().wasClosed() ? 0 : QApplication::exec();
}

}  // namespace strandelia
