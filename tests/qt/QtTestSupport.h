#pragma once

#include <QApplication>
#include <QStandardPaths>
#include <cstdlib>

namespace strandelia::testing {

// One application for the whole test program; windows are closed by the tests themselves.
inline void EnsureApplication() {
  if (QApplication::instance() != nullptr) return;
  static int argc = 1;
  static char name[] = "qt_tests";
  static char* argv[] = {name, nullptr};
  // Windows never reach a real screen, whoever runs the tests.
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  new QApplication(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  // Settings the tests write never reach the user's.
  QStandardPaths::setTestModeEnabled(true);
}

}  // namespace strandelia::testing
