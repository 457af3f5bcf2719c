/*
 * Collects what a new map is built from: one or several genome files, an optional annotation, the
 * gene types and the folder the map goes into, and hands them over as NewMapOptions. The genome
 * field holds either one bare path or several double-quoted ones; FieldTextOf writes that form
 * after browsing and FilesOf reads it back, both when options() is taken and when the Make Map
 * button is rechecked. The button is enabled only while the genome field names a file and the
 * folder field is not blank, and it is checked again on every edit of those two fields. File
 * browsing starts in a folder kept in the settings and stores the folder of the first chosen file
 * for the next time.
 */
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
#include <string>
#include <vector>

#include "import/ImportFormats.h"

namespace strandelia {
namespace {

// Shared by all three Browse buttons as their starting folder; only a file choice writes it, never
// the folder choice.
constexpr const char* kInputFolderSetting = "newMap/inputFolder";

// A field with a Browse button after it.
QWidget* WithBrowse(QLineEdit* field, QWidget* parent, const std::function<void()>& browse) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  // Zero margins keep the row in line with the plain fields of the form.
  layout->setContentsMargins(0, 0, 0, 0);
  // Stretch 1 gives the field all the spare width; the button keeps its natural size.
  layout->addWidget(field, 1);
  auto* button = new QPushButton("Browse...", row);
  // The row is the connection's context, so the connection ends when the row is destroyed.
  QObject::connect(button, &QPushButton::clicked, row, browse);
  layout->addWidget(button);
  return row;
}

QString InputFolder() {
  // An empty string until a file has been chosen once.
  return QSettings().value(kInputFolderSetting).toString();
}

// The files a field names: each in double quotes when there are several, as the file dialog
// writes them; else the whole text, trimmed, is one.
std::vector<std::string> FilesOf(const QString& text) {
  const QString trimmed = text.trimmed();
  if (!trimmed.startsWith('"')) {
    if (trimmed.isEmpty()) return {};
    return {trimmed.toStdString()};
  }
  std::vector<std::string> files;
  // Splitting on quotes turns "a.fa" "b.fa" into "", a.fa, " ", b.fa and "", so the names sit at
  // indices 1 and 3; an unclosed "a.fa gives "" and a.fa, which is still one file.
  const QStringList parts = trimmed.split('"');
  // Quoted names are the odd parts; the blanks between them the even ones.
  for (qsizetype i = 1; i < parts.size(); i += 2) {
    // An empty pair of quotes adds no file.
    if (!parts[i].isEmpty()) files.push_back(parts[i].toStdString());
  }
  return files;
}

QString FieldTextOf(const QStringList& files) {
  // A single path stays unquoted, even with spaces, because FilesOf takes unquoted text as one
  // whole name.
  if (files.size() == 1) return files.front();
  QStringList quoted;
  for (const QString& file : files) quoted << '"' + file + '"';
  return quoted.join(' ');
}

// Asks for files, and remembers their folder for the next question.
QStringList AskForFiles(QWidget* parent, const QString& title, const QString& filter,
                        bool several) {
  // The "All files" choice is added after the given filter, so the given filter is the one
  // selected first.
  const QString all = filter + ";;All files (*)";
  QStringList files;
  if (several) {
    files = QFileDialog::getOpenFileNames(parent, title, InputFolder(), all);
  } else if (const QString file = QFileDialog::getOpenFileName(parent, title, InputFolder(), all);
             !file.isEmpty()) {
    files << file;
  }
  // On cancel the list is empty and the remembered folder is left as it was.
  if (!files.isEmpty()) {
    QSettings().setValue(kInputFolderSetting, QFileInfo(files.front()).absolutePath());
  }
  return files;
}

}  // namespace

NewMapDialog::NewMapDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle("New Map");
  fGenome = new QLineEdit(this);
  fGenome->setPlaceholderText(
      "FASTA files, plain or compressed, read in order, or a GFF3 with its sequences");
  fAnnotation = new QLineEdit(this);
  fAnnotation->setPlaceholderText("optional: GFF3, GTF or BED of the genes");
  fGeneTypes = new QLineEdit(this);
  fGeneTypes->setPlaceholderText("GFF3 types, comma-separated; default: every gene type");
  fGeneTypes->setToolTip(
      "The GFF3 feature types that are genes. Without any: gene, pseudogene, every ..._gene "
      "type such as tRNA_gene, and an RNA or transcript type such as tRNA or snoRNA where the "
      "feature has no Parent.");
  fFolder = new QLineEdit(this);
  fFolder->setPlaceholderText("a new or empty folder");
  auto* form = new QFormLayout;
  form->addRow("&Genome:", WithBrowse(fGenome, this, [this] { browseGenome(); }));
  form->addRow("&Annotation:", WithBrowse(fAnnotation, this, [this] { browseAnnotation(); }));
  form->addRow("Gene &types:", fGeneTypes);
  form->addRow("&Map folder:", WithBrowse(fFolder, this, [this] { browseFolder(); }));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  fOk = buttons->button(QDialogButtonBox::Ok);
  fOk->setText("Make Map");
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Only these two fields decide whether the button is enabled, so only they are watched; the
  // annotation and gene types may stay empty.
  for (QLineEdit* field : {fGenome, fFolder}) {
    connect(field, &QLineEdit::textChanged, this, &NewMapDialog::updateOk);
  }
  auto* column = new QVBoxLayout(this);
  column->addLayout(form);
  column->addWidget(buttons);
  setMinimumWidth(560);
  // Called once at the start so the button is disabled while the fields are still empty.
  updateOk();
}

NewMapOptions NewMapDialog::options() const {
  NewMapOptions options;
  options.folder = fFolder->text().trimmed().toStdString();
  options.fasta = FilesOf(fGenome->text());
  // A blank annotation leaves genes unset instead of holding an empty path.
  if (!fAnnotation->text().trimmed().isEmpty()) {
    options.genes = fAnnotation->text().trimmed().toStdString();
  }
  // The raw text goes to GeneTypeList, untrimmed; an empty field is passed on as it is.
  options.geneTypes = GeneTypeList(fGeneTypes->text().toStdString());
  return options;
}

void NewMapDialog::browseGenome() {
  const QStringList files = AskForFiles(this, "Genome",
                                        "Genomes (*.fa *.fasta *.fna *.fa.gz *.fasta.gz *.fna.gz "
                                        "*.gff3 *.gff3.gz *.gff *.gff.gz)",
                                        true);
  if (!files.isEmpty()) fGenome->setText(FieldTextOf(files));
}

void NewMapDialog::browseAnnotation() {
  // Lists the patterns of only those import formats whose genes flag the predicate returns.
  const QString patterns = QString::fromStdString(
      FormatPatterns([](const ImportFormat& format) { return format.genes; }));
  const QStringList files =
      AskForFiles(this, "Annotation", "Annotations (" + patterns + ")", false);
  if (!files.isEmpty()) fAnnotation->setText(files.front());
}

void NewMapDialog::browseFolder() {
  const QString folder = QFileDialog::getExistingDirectory(this, "Map folder", InputFolder());
  if (!folder.isEmpty()) fFolder->setText(folder);
}

void NewMapDialog::updateOk() {
  fOk->setEnabled(!FilesOf(fGenome->text()).empty() && !fFolder->text().trimmed().isEmpty());
}

}  // namespace strandelia
