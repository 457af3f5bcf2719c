#include "qt/NewMapDialog.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

namespace strandelia {
namespace {

constexpr const char* kInputFolderSetting = "newMap/inputFolder";

// A field with a Browse button after it.
QWidget* WithBrowse(QLineEdit* field, QWidget* parent, const std::function<void()>& browse) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(field, 1);
  auto* button = new QPushButton("Browse...", row);
  QObject::connect(button, &QPushButton::clicked, row, browse);
  layout->addWidget(button);
  return row;
}

QString InputFolder() {
  return QSettings().value(kInputFolderSetting).toString();
}

}  // namespace

NewMapDialog::NewMapDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle("New Map");
  fGenome = new QLineEdit(this);
  fGenome->setPlaceholderText("FASTA, plain or compressed, or a GFF3 with its sequences");
  fAnnotation = new QLineEdit(this);
  fAnnotation->setPlaceholderText("optional: GFF3, GTF or BED of the genes");
  fFolder = new QLineEdit(this);
  fFolder->setPlaceholderText("a new or empty folder");
  auto* form = new QFormLayout;
  form->addRow("&Genome:", WithBrowse(fGenome, this, [this] {
                 browseFile(*fGenome, "Genome",
                            "Genomes (*.fa *.fasta *.fna *.fa.gz *.fasta.gz *.fna.gz *.gff3 "
                            "*.gff3.gz *.gff *.gff.gz)");
               }));
  form->addRow("&Annotation:", WithBrowse(fAnnotation, this, [this] {
                 browseFile(*fAnnotation, "Annotation",
                            "Annotations (*.gff3 *.gff3.gz *.gff *.gff.gz *.gtf *.gtf.gz *.bed "
                            "*.bed.gz)");
               }));
  form->addRow("&Map folder:", WithBrowse(fFolder, this, [this] { browseFolder(); }));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  fOk = buttons->button(QDialogButtonBox::Ok);
  fOk->setText("Make Map");
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  for (QLineEdit* field : {fGenome, fFolder}) {
    connect(field, &QLineEdit::textChanged, this, &NewMapDialog::updateOk);
  }
  auto* column = new QVBoxLayout(this);
  column->addLayout(form);
  column->addWidget(buttons);
  setMinimumWidth(560);
  updateOk();
}

NewMapOptions NewMapDialog::options() const {
  NewMapOptions options;
  options.folder = fFolder->text().trimmed().toStdString();
  options.fasta = {fGenome->text().trimmed().toStdString()};
  if (!fAnnotation->text().trimmed().isEmpty()) {
    options.genes = fAnnotation->text().trimmed().toStdString();
  }
  return options;
}

void NewMapDialog::browseFile(QLineEdit& field, const QString& title, const QString& filter) {
  const QString file =
      QFileDialog::getOpenFileName(this, title, InputFolder(), filter + ";;All files (*)");
  if (file.isEmpty()) return;
  QSettings().setValue(kInputFolderSetting, QFileInfo(file).absolutePath());
  field.setText(file);
}

void NewMapDialog::browseFolder() {
  const QString folder = QFileDialog::getExistingDirectory(this, "Map folder", InputFolder());
  if (!folder.isEmpty()) fFolder->setText(folder);
}

void NewMapDialog::updateOk() {
  fOk->setEnabled(!fGenome->text().trimmed().isEmpty() && !fFolder->text().trimmed().isEmpty());
}

}  // namespace strandelia
