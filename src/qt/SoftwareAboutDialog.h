#pragma once

#include "qt/DialogView.h"

class QPushButton;

namespace strandelia {

class TAboutBox1;

// The software's about box: fixed texts and two pictures of a map.
class SoftwareAboutDialog : public DialogView {
 public:
  SoftwareAboutDialog(TForm1& form, QWidget* parent);

  QPushButton& okButton() const { return *fOk; }

 protected:
  void syncFromModel() override;

 private:
  TAboutBox1& fModel;
  QPushButton* fOk;
};

}  // namespace strandelia
