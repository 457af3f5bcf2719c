#pragma once

#include <cstdint>
#include <string>

#include "text/LineList.h"
#include "ui/Host.h"
#include "ui/ModalDialog.h"

namespace strandelia {

// The gene list dialog: shows a region report, saves the selected DNA of each selected
// chromosome as FASTA, or asks the main window to zoom in.
class TGeneListDlg : public ModalDialog {
 public:
  explicit TGeneListDlg(Host& host) : fHost(host) {}

  std::string Caption() const override { return "Gene List Dialog"; }

  // programFolder ends in "/".
  void FormCreate(const std::string& programFolder);
  void FormShow() override;
  void btnSaveSeqsClick();
  void btnZoominClick();
  // Saves the selected part of fchrom's sequence, read from its FASTA file in one sequential
  // pass with bounded memory.
  void ExtractSeq();

  std::string fpath;
  std::string fdatapath;
  std::string fseqspath;
  std::string fchroms;
  std::string fchrom;
  bool fzoomin = false;
  int32_t ffirstnt = 0;
  int32_t flastnt = 0;

  // Controls the view mirrors.
  std::string labNts;
  std::string labChroms;
  // The text box: the report, every line ending in "\n".
  std::string red;

 private:
  Host& fHost;
};

}  // namespace strandelia
