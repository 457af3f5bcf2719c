#pragma once

#include <memory>

#include "qt/QtHost.h"
#include "viewer/Viewer.h"

namespace strandelia {

class MainWindow;

// One run of the viewer on Qt: the host, the viewer and the main window, made and torn down in
// the order the viewer relies on. Needs a QApplication.
class QtSession {
 public:
  explicit QtSession(const ProgramLocation& location);
  ~QtSession();
  QtSession(const QtSession&) = delete;
  QtSession& operator=(const QtSession&) = delete;

  // Runs the creation handler on the laid-out window, then shows it maximised; the start-up
  // timer runs from the event loop.
  void start();

  Viewer& viewer() { return fViewer; }
  QtHost& host() { return fHost; }
  MainWindow& window() { return *fWindow; }

 private:
  QtHost fHost;
  Viewer fViewer;
  std::unique_ptr<MainWindow> fWindow;
};

}  // namespace strandelia
