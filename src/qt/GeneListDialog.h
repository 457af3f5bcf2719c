#pragma once

#include "qt/DialogView.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace strandelia {

class GeneListModel;

// The gene list dialog: the region report in an editable text box, set as a table, with buttons
// to save the selected sequences and to zoom to the selection.
class GeneListDialog : public DialogView {
 public:
  GeneListDialog(Viewer& viewer, QWidget* parent);

  QPlainTextEdit& report() const { return *fReport; }
  QPushButton& zoomInButton() const { return *fZoomIn; }
  QPushButton& saveButton() const { return *fSave; }

 protected:
  void syncFromModel() override;

 private:
  GeneListModel& fModel;
  QLabel* fNucleotidesLabel;
  QLabel* fChromosomesLabel;
  QPushButton* fSave;
  QPushButton* fZoomIn;
  QPlainTextEdit* fReport;
};

}  // namespace strandelia
