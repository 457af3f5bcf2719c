/*
 * Implements the form's host callbacks with Qt: modal message boxes, a nested wait cursor, change
 * notices forwarded to the MainWindow, and a single-shot QTimer that calls Timer1Timer. attach
 * must come first for notices and ticks to reach anything; detach stops the timer and clears both
 * pointers so later callbacks do nothing.
 */
#include "ui/qt/QtHost.h"

#include <QApplication>
#include <QMessageBox>

#include "fMain.h"
#include "ui/qt/MainWindow.h"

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
  // None, and any value outside the listed cases, map to no icon.
  return QMessageBox::NoIcon;
}

}  // namespace

QtHost::QtHost() {
  // Single-shot: each TimerChanged call made while Timer1 is enabled arms one tick.
  fTimer.setSingleShot(true);
  QObject::connect(&fTimer, &QTimer::timeout, [this] {
    if (fForm) fForm->Run([this] { fForm->Timer1Timer(); });
  });
}

void QtHost::attach(TForm1& form, MainWindow& window) {
  fForm = &form;
  fWindow = &window;
}

void QtHost::detach() {
  fTimer.stop();
  fForm = nullptr;
  fWindow = nullptr;
}

void QtHost::ShowMessageBox(BoxIcon icon, const std::string& title, const std::string& text) {
  QMessageBox box(IconOf(icon), QString::fromStdString(title), QString::fromStdString(text),
                  QMessageBox::Ok, fWindow);
  // Plain text, so the message is not read as rich text.
  box.setTextFormat(Qt::PlainText);
  // A box shown under the wait cursor still has to be answered with the pointer.
  const bool waiting = fWaitDepth > 0;
  if (waiting) QApplication::setOverrideCursor(Qt::ArrowCursor);
  box.exec();
  if (waiting) QApplication::restoreOverrideCursor();
}

void QtHost::SetWaitCursor(bool on) {
  if (on) {
    // Counts nested requests: each on pushes an override cursor and each matched off pops one,
    // while an off at depth zero is ignored.
    ++fWaitDepth;
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else if (fWaitDepth > 0) {
    --fWaitDepth;
    QApplication::restoreOverrideCursor();
  }
}

void QtHost::ProcessMessages() {
  QCoreApplication::processEvents();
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
  if (!fForm || !fForm->Timer1.enabled) {
    fTimer.stop();
    return;
  }
  fTimer.start(fForm->Timer1.interval);
}

void QtHost::CloseMainWindow() {
  // Closing waits until the handler that asked for it has finished.
  if (fWindow) QMetaObject::invokeMethod(fWindow, &QWidget::close, Qt::QueuedConnection);
}

void QtHost::ShowModal(ModalDialog& dialog) {
  dialog.Opened(nullptr);
  dialog.Close();
}

}  // namespace strandelia
