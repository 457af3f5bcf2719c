#include "qt/DialogView.h"

#include <QFontDatabase>
#include <QScreen>
#include <QStringList>

#include "system/LineList.h"
#include "ui/ModalDialog.h"

namespace strandelia {

DialogView::DialogView(Viewer& viewer, ModalDialog& model, QWidget* parent)
    : QDialog(parent), fViewer(viewer), fModel(model) {}

void DialogView::run() {
  setWindowTitle(QString::fromStdString(fModel.Caption()));
  syncFromModel();
  if (const QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen())
    move(screen->availableGeometry().center() - rect().center());
  fModel.Opened([this] { done(QDialog::Accepted); });
  exec();
  // Every event loop ends when the application quits; the model must not stay open then.
  if (fModel.IsOpen()) fModel.Close();
  storeToModel();
}

void DialogView::reject() {
  if (fModel.IsOpen()) {
    fModel.Close();
  } else {
    QDialog::reject();
  }
}

QFont DesignFont(const QString& family, int pixelSize, bool fixedPitch) {
  // Font substitution may stand in a face of quite another look (a script face for Comic Sans);
  // the desktop's own font of the same kind reads better.
  QFont font = QFontDatabase::hasFamily(family)
                   ? QFont(family)
                   : QFontDatabase::systemFont(fixedPitch ? QFontDatabase::FixedFont
                                                          : QFontDatabase::GeneralFont);
  font.setPixelSize(pixelSize);
  return font;
}

QString TextOfLines(const LineList& lines) {
  QStringList text;
  text.reserve(lines.Count());
  for (const std::string& line : lines) text.append(QString::fromStdString(line));
  return text.join('\n');
}

void SetLines(LineList& lines, const QString& text) {
  lines.Clear();
  if (text.isEmpty()) return;
  for (const QString& line : text.split('\n')) lines.Add(line.toStdString());
}

}  // namespace strandelia
