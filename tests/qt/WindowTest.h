#pragma once

#include <gtest/gtest.h>

#include <QTest>
#include <memory>
#include <string>

#include "qt/MainWindow.h"
#include "qt/QtSession.h"
#include "qt/QtTestSupport.h"
#include "support/TestSupport.h"
#include "viewer/Viewer.h"

namespace strandelia::testing {

// A test of the real window on a map the test writes into fFolder before starting it.
class WindowTest : public ::testing::Test {
 protected:
  // Starts the window on the map in fFolder's mapFolder ("" for fFolder itself, else ending in
  // "/"), as the program programName there; false when it never finishes starting.
  bool StartWindow(const std::string& mapFolder = "",
                   const std::string& programName = "fg.map.exe") {
    EnsureApplication();
    fSession = std::make_unique<QtSession>(
        ProgramLocation{fFolder.Path() + mapFolder + programName, fFolder.Path() + mapFolder});
    fSession->start();
    return QTest::qWaitFor([this] { return viewer().Initialised(); });
  }

  Viewer& viewer() { return fSession->viewer(); }
  MainWindow& window() { return fSession->window(); }

  TempFolder fFolder;
  std::unique_ptr<QtSession> fSession;
};

}  // namespace strandelia::testing
