/*
 * A modal about box whose texts are all constants set at construction; its only action, the OK
 * handler, closes the dialog.
 */
#pragma once

#include <string>
#include <vector>

#include "ui/ModalDialog.h"

namespace strandelia {

// The software's about box: fixed texts.
class TAboutBox1 : public ModalDialog {
 public:
  std::string Caption() const override { return "About Strandelia"; }
  void OKButtonClick() { Close(); }

  const std::string ProductName = "Strandelia Software";
  const std::string Version = "Version: 2011.08.01";
  const std::string Copyright = "Copyright (c) 2011-2026 the Strandelia developers";
  // One string per shown comment line, in display order.
  const std::vector<std::string> Comments = {
      "A viewer for the published genome maps of one fungal genome:",
      "chromosome bands, data tracks, region reports and sequences.",
      "Made by the Strandelia developers.",
  };
};

}  // namespace strandelia
