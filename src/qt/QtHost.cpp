/*
 * Serves as the viewer's Host on Qt Widgets once attach has given it a Viewer and a MainWindow.
 * Window notifications go through a QPointer and are dropped when no window is attached or it has
 * been destroyed. Every modal wait (message box, figure dialog, viewer dialog, map chooser) holds
 * a HandlerQueue::Nesting while it runs and shows the arrow over any wait cursor. The start-up
 * timer's work and the closing of the window are posted to the handler queue instead of being run
 * at once, and settings are kept as strings in QSettings.
 */
#include "qt/QtHost.h"

#include <QApplication>
#include <QMessageBox>
#include <QPalette>
#include <QSettings>

#include "base/UserError.h"
#include "qt/DialogView.h"
#include "qt/FigureDialog.h"
#include "qt/MainWindow.h"
#include "qt/MapFolderChooser.h"
#include "system/ProgramLocation.h"
#include "ui/DisplayText.h"
#include "viewer/RecentMaps.h"
#include "viewer/Viewer.h"

namespace strandelia {
namespace {

QMessageBox::Icon IconOf(BoxIcon icon) {
  switch (icon) {
    case BoxIcon::Error:
      return QMessageBox::Critical;
    case BoxIcon::Warning:
      return QMessageBox::Warning;
    case BoxIcon::Information:
      return QMessageBox::Information;
    case BoxIcon::None:
      break;
  }
  // BoxIcon::None, and any value the switch does not list, gives no icon.
  return QMessageBox::NoIcon;
}

// A window that waits for the user is answered with the pointer, even under the wait cursor.
class PointerWhileWaiting {
 public:
  explicit PointerWhileWaiting(bool waiting) : fWaiting(waiting) {
    // Pushed over any wait cursors on Qt's override stack; the destructor pops only this one.
    if (fWaiting) QApplication::setOverrideCursor(Qt::ArrowCursor);
  }
  ~PointerWhileWaiting() {
    if (fWaiting) QApplication::restoreOverrideCursor();
  }
  PointerWhileWaiting(const PointerWhileWaiting&) = delete;
  PointerWhileWaiting& operator=(const PointerWhileWaiting&) = delete;

 private:
  bool fWaiting;
};

}  // namespace

QtHost::QtHost() {
  fTimer.setSingleShot(true);
  QObject::connect(&fTimer, &QTimer::timeout, [this] {
    // Queued, not run inside the timeout, so it waits its turn among the handlers.
    fHandlers.post(&fTimer, [this] {
      // The host may have been detached after the handler was queued.
      if (!fViewer || !fWindow) return;
      // Reported first, so the viewer's timer handler sees the panel's current size.
      fWindow->reportPanelSize();
      fViewer->Run([this] { fViewer->OnStartupTimer(); });
    });
  });
}

void QtHost::attach(Viewer& viewer, MainWindow& window) {
  fViewer = &viewer;
  fWindow = &window;
}

void QtHost::detach() {
  // Stopping the timer and clearing queued work keeps anything from reaching a viewer or window
  // that is being destroyed.
  fTimer.stop();
  fHandlers.clear();
  fViewer = nullptr;
  fWindow = nullptr;
}

void QtHost::ShowMessageBox(BoxIcon icon, const std::string& title, const std::string& text) {
  // A box raised from a dialog stands over that dialog.
  QWidget* owner = QApplication::activeModalWidget();
  QMessageBox box(IconOf(icon), QString::fromStdString(title),
                  QString::fromStdString(BoxTextForDisplay(text)), QMessageBox::Ok,
                  owner != nullptr ? owner : fWindow.data());
  // Plain text, so any markup characters in the message are shown as written.
  box.setTextFormat(Qt::PlainText);
  const PointerWhileWaiting pointer(fWaitDepth > 0);
  const HandlerQueue::Nesting nesting(fHandlers);
  box.exec();
}

void QtHost::SetWaitCursor(bool on) {
  if (on) {
    // Counted: on, on, off leaves a depth of 1 and one wait cursor still set.
    ++fWaitDepth;
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else if (fWaitDepth > 0) {
    --fWaitDepth;
    QApplication::restoreOverrideCursor();
  }
}

void QtHost::ProcessMessages() {
  // The window repaints; what the user does meanwhile waits until the handler has finished.
  const HandlerQueue::Nesting nesting(fHandlers);
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtHost::ShowProgress(const std::string& task, long long done, long long total) {
  if (fWindow) fWindow->showProgress(QString::fromStdString(task), done, total);
  // Runs even without a window, so events are still handled during long work.
  ProcessMessages();
}

void QtHost::FileWritten(const std::string& path) {
  if (fWindow) fWindow->showWrittenFile(QString::fromStdString(path));
}

void QtHost::OpenTracks() {
  if (fWindow) fWindow->openTracks();
}

void QtHost::NewMap() {
  if (fWindow) fWindow->newMap();
}

void QtHost::ChooseMap() {
  if (fWindow == nullptr) return;
  const HandlerQueue::Nesting nesting(fHandlers);
  if (const std::optional<QString> folder = ChooseMapFolder(fWindow, RecentMaps(*this))) {
    SwitchMap(folder->toStdString());
  }
}

void QtHost::SwitchMap(const std::string& folder) {
  // A folder with a problem throws before anything changes, so requestedMap only ever holds a
  // folder that passed the check.
  if (const auto problem = MapFolderProblem(folder)) throw UserError(*problem);
  fRequestedMap = folder;
  // RunQtApplication reads requestedMap after the event loop ends and starts a new session on that
  // folder.
  CloseMainWindow();
}

void QtHost::EndProgress() {
  if (fWindow) fWindow->endProgress();
}

void QtHost::PictureChanged() {
  if (fWindow) fWindow->pictureChanged();
}

void QtHost::ControlsChanged() {
  if (fWindow) fWindow->syncControls();
}

void QtHost::MenuChanged() {
  if (fWindow) fWindow->menuChanged();
}

void QtHost::TimerChanged() {
  // No viewer, or a disabled timer, stops any pending shot.
  if (!fViewer || !fViewer->Controls().StartupTimer().enabled) {
    fTimer.stop();
    return;
  }
  // Each change restarts the single shot with the current interval in milliseconds.
  fTimer.start(fViewer->Controls().StartupTimer().interval);
}

void QtHost::CloseMainWindow() {
  // Closing waits until the handler that asked for it has finished.
  fHandlers.post(&fWindow, [this] {
    // Checked again because the window may be gone by the time the posted handler runs.
    if (fWindow) fWindow->close();
  });
}

DialogView* QtHost::viewOf(ModalDialog& dialog) const {
  return fWindow ? fWindow->viewOf(dialog) : nullptr;
}

std::optional<std::string> QtHost::Setting(const std::string& key) const {
  const QVariant value = QSettings().value(QString::fromStdString(key));
  // A missing key gives nullopt, which keeps it apart from a stored empty string.
  if (!value.isValid()) return std::nullopt;
  return value.toString().toStdString();
}

void QtHost::SaveSetting(const std::string& key, const std::string& value) {
  QSettings().setValue(QString::fromStdString(key), QString::fromStdString(value));
}

std::optional<FigureRequest> QtHost::AskFigure(const FigureRequest& last) {
  // Without a window the answer is the same as a cancel.
  if (fWindow == nullptr) return std::nullopt;
  const PointerWhileWaiting pointer(fWaitDepth > 0);
  const HandlerQueue::Nesting nesting(fHandlers);
  FigureDialog dialog(last, fWindow);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.request();
}

void QtHost::ShowModal(ModalDialog& dialog) {
  DialogView* view = viewOf(dialog);
  if (view == nullptr) {
    // Dialogs the window has no view for fall back to the base Host behaviour.
    Host::ShowModal(dialog);
    return;
  }
  // What the handler has done so far (the status line, the band) shows behind the dialog.
  fWindow->syncControls();
  const PointerWhileWaiting pointer(fWaitDepth > 0);
  const HandlerQueue::Nesting nesting(fHandlers);
  view->run();
}

Pixel QtHost::SystemColour(int index) const {
  struct Role {
    int index;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
  };
  // Pairs the viewer's colour indices with a palette group and role; any index not listed comes
  // from the classic scheme.
  static constexpr Role kRoles[] = {
      {0, QPalette::Active, QPalette::Button},
      {2, QPalette::Active, QPalette::Highlight},
      {4, QPalette::Active, QPalette::Window},
      {5, QPalette::Active, QPalette::Base},
      {6, QPalette::Active, QPalette::Shadow},
      {7, QPalette::Active, QPalette::WindowText},
      {8, QPalette::Active, QPalette::Text},
      {9, QPalette::Active, QPalette::HighlightedText},
      {10, QPalette::Active, QPalette::Mid},
      {11, QPalette::Active, QPalette::Midlight},
      {12, QPalette::Active, QPalette::Dark},
      {13, QPalette::Active, QPalette::Highlight},
      {14, QPalette::Active, QPalette::HighlightedText},
      {15, QPalette::Active, QPalette::Button},
      {16, QPalette::Active, QPalette::Dark},
      {17, QPalette::Disabled, QPalette::Text},
      {18, QPalette::Active, QPalette::ButtonText},
      {19, QPalette::Inactive, QPalette::WindowText},
      {20, QPalette::Active, QPalette::Light},
      {21, QPalette::Active, QPalette::Shadow},
      {22, QPalette::Active, QPalette::Midlight},
      {23, QPalette::Active, QPalette::ToolTipText},
      {24, QPalette::Active, QPalette::ToolTipBase},
      {26, QPalette::Active, QPalette::Link},
      {29, QPalette::Active, QPalette::Highlight},
      {30, QPalette::Active, QPalette::Window},
  };
  const QPalette palette = QApplication::palette();
  for (const Role& role : kRoles) {
    // The first entry whose index matches decides the colour.
    if (role.index == index) return palette.color(role.group, role.role).rgb();
  }
  return ClassicSystemColour(index);
}

}  // namespace strandelia
