#pragma once

#include <string>

#include "system/LineList.h"
#include "ui/ModalDialog.h"

namespace strandelia {

struct MapFolders;

// The map's about box: the program name and the map's credits from _data/credits.
class MapAboutModel : public ModalDialog {
 public:
  std::string Caption() const override { return fCaption; }

  // Reads the credits; a credits file that cannot be read throws after emptying the text.
  void Load(const std::string& programName, const MapFolders& folders);

  const std::string& ProductName() const { return fProductName; }
  // The credits text box, which the user may edit while the box is open.
  const LineList& Credits() const { return fCredits; }
  void SetCredits(LineList credits) { fCredits = std::move(credits); }

 private:
  std::string fCaption;
  std::string fProductName;
  LineList fCredits;
};

}  // namespace strandelia
