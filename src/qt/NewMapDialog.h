#pragma once

#include <QDialog>

#include "import/NewMap.h"

class QLineEdit;

namespace strandelia {

// Asks what a new map is made of: the genome's FASTA files, an optional annotation with the
// feature types that are genes, and the folder the map goes into, which must be new or empty.
// Each file field has a button that browses for it.
class NewMapDialog : public QDialog {
 public:
  explicit NewMapDialog(QWidget* parent);

  // The answer as new-map takes it.
  NewMapOptions options() const;

  QLineEdit& genomeField() const { return *fGenome; }
  QLineEdit& annotationField() const { return *fAnnotation; }
  QLineEdit& geneTypesField() const { return *fGeneTypes; }
  QLineEdit& folderField() const { return *fFolder; }

 private:
  void browseGenome();
  void browseAnnotation();
  void browseFolder();
  void updateOk();

  QLineEdit* fGenome;
  QLineEdit* fAnnotation;
  QLineEdit* fGeneTypes;
  QLineEdit* fFolder;
  QPushButton* fOk = nullptr;
};

}  // namespace strandelia
