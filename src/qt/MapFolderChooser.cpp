#include "qt/MapFolderChooser.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QSettings>

#include "system/ProgramLocation.h"

namespace strandelia {
namespace {

constexpr const char* kLastFolderKey = "mapFolder";

}  // namespace

std::optional<QString> ChooseMapFolder(QWidget* parent) {
  QSettings settings;
  QString start = settings.value(kLastFolderKey, QDir::homePath()).toString();
  while (true) {
    const QString folder = QFileDialog::getExistingDirectory(parent, "Open a map folder", start);
    if (folder.isEmpty()) return std::nullopt;
    if (const auto problem = MapFolderProblem(folder.toStdString())) {
      QMessageBox::warning(parent, "Strandelia", QString::fromStdString(*problem));
      start = folder;
      continue;
    }
    settings.setValue(kLastFolderKey, folder);
    return folder;
  }
}

}  // namespace strandelia
