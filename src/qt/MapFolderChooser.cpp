/*
 * Runs the desktop folder chooser in a loop until the user picks a folder that MapFolderProblem
 * accepts, or gives up. The start folder is taken from QSettings and stored again only after a
 * folder is accepted. Each recent map is added to the dialog's sidebar places. A refused folder
 * shows the problem in a warning box, and the next round opens at that folder.
 */
#include "qt/MapFolderChooser.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QSettings>
#include <QUrl>

#include "system/ProgramLocation.h"

namespace strandelia {
namespace {

constexpr const char* kLastFolderKey = "mapFolder";

}  // namespace

std::optional<QString> ChooseMapFolder(QWidget* parent, const std::vector<std::string>& recent) {
  QSettings settings;
  // On the first run nothing is stored under the key, so the chooser opens at the home folder.
  QString start = settings.value(kLastFolderKey, QDir::homePath()).toString();
  while (true) {
    QFileDialog dialog(parent, "Open a map folder", start);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    // The recent maps are places of their own, one click away.
    QList<QUrl> places = dialog.sidebarUrls();
    for (const std::string& map : recent) {
      places.append(QUrl::fromLocalFile(QString::fromStdString(map)));
    }
    dialog.setSidebarUrls(places);
    // Cancelling, or accepting with nothing selected, returns none, and the stored folder stays as
    // it was.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
      return std::nullopt;
    }
    const QString folder = dialog.selectedFiles().front();
    if (folder.isEmpty()) return std::nullopt;
    if (const auto problem = MapFolderProblem(folder.toStdString())) {
      QMessageBox::warning(parent, "Strandelia", QString::fromStdString(*problem));
      // The next round reopens at the refused folder, so the user can pick a neighbour without
      // navigating there again.
      start = folder;
      continue;
    }
    // Only a folder that passed the check is remembered.
    settings.setValue(kLastFolderKey, folder);
    return folder;
  }
}

}  // namespace strandelia
