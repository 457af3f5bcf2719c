#pragma once

#include "qt/DialogView.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace strandelia {

class ColorBox;
class Host;
class IdListModel;

// The ID list dialog: a pasted list of gene ids, a colour and a list name for the list search.
class IdListDialog : public DialogView {
 public:
  IdListDialog(Viewer& viewer, const Host& host, QWidget* parent);

  QPlainTextEdit& list() const { return *fList; }
  ColorBox& colourBox() const { return *fColorBox; }
  QLineEdit& nameEdit() const { return *fName; }
  QPushButton& searchButton() const { return *fSearch; }
  QPushButton& clearButton() const { return *fClear; }

 protected:
  void syncFromModel() override;
  void storeToModel() override;

 private:
  QWidget* createLeftPanel(const Host& host);

  IdListModel& fModel;
  ColorBox* fColorBox = nullptr;
  QLineEdit* fName = nullptr;
  QPushButton* fSearch = nullptr;
  QPlainTextEdit* fList = nullptr;
  QPushButton* fClear = nullptr;
};

}  // namespace strandelia
