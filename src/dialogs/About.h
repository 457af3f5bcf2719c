#pragma once

#include <string>

#include "text/LineList.h"
#include "ui/ModalDialog.h"

namespace strandelia {

// The map's about box: the program name and the map's credits from _data/credits.
class TAboutBox : public ModalDialog {
 public:
  std::string Caption() const override { return fCaption; }

  // Reads the credits; a credits file that cannot be read throws after emptying the text.
  void FormCreate(const std::string& programName, const std::string& programFolder);
  void OKButtonClick() { Close(); }

  std::string fpath;
  std::string fdatapath;
  std::string ProductName;
  LineList RichEdit1;

 private:
  std::string fCaption;
};

}  // namespace strandelia
