#include "qt/QtViewer.h"

#include "qt/MainWindow.h"

namespace strandelia {

QtViewer::QtViewer(const ProgramLocation& location)
    : fForm(fHost, location),
      fWindow(std::make_unique<MainWindow>(fForm, fHost, fHost.handlers())) {
  fHost.attach(fForm, *fWindow);
}

QtViewer::~QtViewer() {
  // Widgets going away may still report focus changes; nothing may sync into them by then.
  fHost.detach();
  fWindow.reset();
}

void QtViewer::start() {
  fWindow->reportPanelSize();
  fForm.CreateWindows();
  fWindow->menuChanged();
  fWindow->syncControls();
  // A signal may have closed the window while a box of the creation handler was up.
  if (!fWindow->wasClosed()) fWindow->showMaximized();
}

}  // namespace strandelia
