/*
 * Holds the software's about box texts as constant members set at construction; the accessors hand
 * out references to them and the caption is a literal, so nothing here changes once the box
 * exists.
 */
#pragma once

#include <string>
#include <vector>

#include "ui/ModalDialog.h"

namespace strandelia {

// The software's about box: fixed texts.
class SoftwareAboutModel : public ModalDialog {
 public:
  std::string Caption() const override { return "About Strandelia"; }

  const std::string& ProductName() const { return fProductName; }
  const std::string& Version() const { return fVersion; }
  const std::string& Copyright() const { return fCopyright; }
  const std::vector<std::string>& Comments() const { return fComments; }

 private:
  const std::string fProductName = "Strandelia Software";
  const std::string fVersion = "Version: 2011.08.01";
  const std::string fCopyright = "Copyright (c) 2011-2026 the Strandelia developers";
  // One string per line of the comment text, in the order shown.
  const std::vector<std::string> fComments = {
      "A viewer for the published genome maps of one fungal genome:",
      "chromosome bands, data tracks, region reports and sequences.",
      "Made by the Strandelia developers.",
  };
};

}  // namespace strandelia
