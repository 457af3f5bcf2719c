#pragma once

#include "qt/DialogView.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace strandelia {

class MapAboutModel;

// The map's about box: the program name and the map's credits, which the user may edit for the
// rest of the run.
class MapAboutDialog : public DialogView {
 public:
  MapAboutDialog(Viewer& viewer, QWidget* parent);

  QPlainTextEdit& credits() const { return *fCredits; }
  QPushButton& okButton() const { return *fOk; }

 protected:
  void syncFromModel() override;
  void storeToModel() override;

 private:
  MapAboutModel& fModel;
  QLabel* fProductName;
  QPlainTextEdit* fCredits;
  QPushButton* fOk;
};

// White background and a fixed client size with only a close box, as both about boxes have.
void MakeAboutBoxWindow(QDialog& dialog, int width, int height);
// The OK button centred under a panel that ends at panelBottom.
QPushButton* AboutBoxOkButton(QDialog& dialog, int panelBottom);

}  // namespace strandelia
