#pragma once

#include <QPointer>
#include <QTimer>

#include "qt/HandlerQueue.h"
#include "ui/Host.h"

namespace strandelia {

class DialogView;
class MainWindow;
class Viewer;

// The Host over Qt Widgets: modal message boxes, the override cursor, the start-up timer, and the
// notifications that make the main window mirror the viewer's models.
class QtHost : public Host {
 public:
  QtHost();

  // The host answers for this viewer and window from now on; before, the view is not told anything.
  void attach(Viewer& viewer, MainWindow& window);
  void detach();

  void ShowMessageBox(BoxIcon icon, const std::string& title, const std::string& text) override;
  void SetWaitCursor(bool on) override;
  void ProcessMessages() override;
  void PictureChanged() override;
  // The desktop's palette where it has a matching role; the classic scheme elsewhere.
  Pixel SystemColour(int index) const override;
  void ControlsChanged() override;
  void MenuChanged() override;
  void TimerChanged() override;
  void CloseMainWindow() override;
  void ShowModal(ModalDialog& dialog) override;
  // The signal that interrupted a handler also closes the window through the event loop.
  bool StopsInterruptionAtDispatch() const override { return true; }
  // A bar in the status line; the window repaints, and the user's input waits for the handler.
  void ShowProgress(const std::string& task, long long done, long long total) override;
  void EndProgress() override;
  void FileWritten(const std::string& path) override;
  void OpenTracks() override;
  void NewMap() override;
  void ChooseMap() override;
  void SwitchMap(const std::string& folder) override;
  // The map the user asked to open in place of this one, once the window has closed for it.
  const std::optional<std::string>& requestedMap() const { return fRequestedMap; }
  std::optional<FigureRequest> AskFigure(const FigureRequest& last) override;
  // Kept with the desktop's settings of the program.
  std::optional<std::string> Setting(const std::string& key) const override;
  void SaveSetting(const std::string& key, const std::string& value) override;

  // Where toolkit events queue the handlers they ask for.
  HandlerQueue& handlers() { return fHandlers; }

 private:
  // The window that shows a dialog of the viewer; none before the window is attached.
  DialogView* viewOf(ModalDialog& dialog) const;

  Viewer* fViewer = nullptr;
  QPointer<MainWindow> fWindow;
  HandlerQueue fHandlers;
  QTimer fTimer;
  int fWaitDepth = 0;
  std::optional<std::string> fRequestedMap;
};

}  // namespace strandelia
