#include "qt/QtMain.h"

#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QMessageBox>
#include <cstdlib>
#include <iostream>
#include <string_view>

#include "base/Interruption.h"
#include "qt/MainWindow.h"
#include "qt/MapFolderChooser.h"
#include "qt/QtSession.h"
#include "qt/SignalCloser.h"
#include "system/ProgramLocation.h"
#include "viewer/RecentMaps.h"

namespace strandelia {
namespace {

bool IsSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

// A screen a person looks at: not the offscreen or minimal platform of tests and scripts.
bool PersonSeesTheScreen() {
  if (!IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY")) return false;
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  const std::string_view name = platform != nullptr ? platform : "";
  return !name.starts_with("offscreen") && !name.starts_with("minimal");
}

// The launcher's icon, at every size the window's module holds.
QIcon LauncherIcon() {
  QIcon icon;
  const QDir sizes(":/icon");
  for (const QString& name : sizes.entryList(QDir::Files)) icon.addFile(sizes.filePath(name));
  return icon;
}

void SetApplicationNames() {
  // One place for the settings, whatever name the program was started under.
  QCoreApplication::setOrganizationName("Strandelia");
  QCoreApplication::setApplicationName("strandelia");
  // The desktop shows the window under its launcher, with the launcher's icon.
  QGuiApplication::setDesktopFileName(STRANDELIA_APP_ID);
  QApplication::setWindowIcon(LauncherIcon());
}

}  // namespace

int RunQtApplication(int argc, char** argv, ProgramLocation location, bool chooseMap) {
  // Qt aborts the process when it finds no display; say what to do instead.
  if (!IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY") && !IsSet("QT_QPA_PLATFORM")) {
    std::cerr << "strandelia: no display to open the window on; --batch renders the map "
                 "headlessly\n";
    return 1;
  }
  QApplication application(argc, argv);
  SetApplicationNames();
  if (chooseMap) {
    const std::optional<QString> folder = ChooseMapFolder(nullptr, RecentMaps(QtHost()));
    if (!folder) return 0;
    location = WithMapFolder(std::move(location), folder->toStdString());
  }
  // A map opened from the window takes the place of the one shown, as a fresh start on it would.
  for (;;) {
    QtSession session(location);
    const SignalCloser closer([&session] {
      // Leaving every event loop first keeps a box shown during shutdown from waiting for a click.
      QCoreApplication::exit(0);
      session.window().close();
    });
    session.start();
    const int status = session.window().wasClosed() ? 0 : QApplication::exec();
    const std::optional<std::string> next = session.host().requestedMap();
    if (!next || InterruptionRequested()) return status;
    location = WithMapFolder(std::move(location), *next);
  }
}

void ShowStartFailure(int argc, char** argv, const std::string& message) {
  if (!PersonSeesTheScreen() || ::isatty(STDERR_FILENO) != 0) return;
  QApplication application(argc, argv);
  SetApplicationNames();
  QMessageBox::critical(nullptr, "Strandelia", QString::fromStdString(message));
}

}  // namespace strandelia
