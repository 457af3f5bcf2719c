#pragma once

#include "qt/DialogView.h"

class QPushButton;

namespace strandelia {

class SoftwareAboutModel;

// The software's about box: fixed texts and two pictures of a map.
class SoftwareAboutDialog : public DialogView {
 public:
  SoftwareAboutDialog(Viewer& viewer, QWidget* parent);

  QPushButton& okButton() const { return *fOk; }

 protected:
  void syncFromModel() override;

 private:
  SoftwareAboutModel& fModel;
  QPushButton* fOk;
};

}  // namespace strandelia
