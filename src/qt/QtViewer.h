#pragma once

#include <memory>

#include "fMain.h"
#include "qt/QtHost.h"

namespace strandelia {

class MainWindow;

// One run of the viewer on Qt: the host, the form and the main window, made and torn down in the
// order the form relies on. Needs a QApplication.
class QtViewer {
 public:
  explicit QtViewer(const ProgramLocation& location);
  ~QtViewer();
  QtViewer(const QtViewer&) = delete;
  QtViewer& operator=(const QtViewer&) = delete;

  // Runs the creation handler on the laid-out window, then shows it maximised; the start-up
  // timer runs from the event loop.
  void start();

  TForm1& form() { return fForm; }
  QtHost& host() { return fHost; }
  MainWindow& window() { return *fWindow; }

 private:
  QtHost fHost;
  TForm1 fForm;
  std::unique_ptr<MainWindow> fWindow;
};

}  // namespace strandelia
