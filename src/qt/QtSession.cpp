#include "qt/QtSession.h"

#include "qt/MainWindow.h"

namespace strandelia {

QtSession::QtSession(const ProgramLocation& location)
    : fViewer(fHost, location),
      fWindow(std::make_unique<MainWindow>(fViewer, fHost, fHost.handlers())) {
  fHost.attach(fViewer, *fWindow);
}

QtSession::~QtSession() {
  // Widgets going away may still report focus changes; nothing may sync into them by then.
  fHost.detach();
  fWindow.reset();
}

void QtSession::start() {
  fWindow->reportPanelSize();
  fViewer.Start();
  fWindow->menuChanged();
  fWindow->syncControls();
  // A signal may have closed the window while a box of the creation handler was up.
  if (!fWindow->wasClosed()) fWindow->showMaximized();
}

}  // namespace strandelia
