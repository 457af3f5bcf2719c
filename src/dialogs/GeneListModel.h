#pragma once

#include <cstdint>
#include <string>

#include "system/WorkspaceFolders.h"
#include "ui/Host.h"
#include "ui/ModalDialog.h"

namespace strandelia {

// The gene list dialog: shows a region report, saves the selected DNA of each selected
// chromosome as FASTA, or asks the main window to zoom in.
class GeneListModel : public ModalDialog {
 public:
  explicit GeneListModel(Host& host) : fHost(host) {}

  std::string Caption() const override { return "Gene List Dialog"; }

  void SetFolders(const MapFolders& folders) { fFolders = folders; }
  // The region to show: the selected chromosomes' ids (" a b "), its nucleotides and its report,
  // every line ending in "\n".
  void SetRegion(std::string chromosomes, int32_t firstNt, int32_t lastNt, std::string report);
  void OnShow() override;
  void SaveSequences();
  void ZoomIn();

  const std::string& Chromosomes() const { return fChromosomes; }
  int32_t FirstNt() const { return fFirstNt; }
  int32_t LastNt() const { return fLastNt; }
  // Whether the last showing ended with Zoom In.
  bool ZoomInChosen() const { return fZoomInChosen; }

  // What the view mirrors.
  const std::string& NucleotidesText() const { return fNucleotidesText; }
  const std::string& ChromosomesText() const { return fChromosomesText; }
  const std::string& Report() const { return fReport; }

 private:
  // Saves the selected part of one chromosome's sequence, read from its FASTA file in one
  // sequential pass with bounded memory.
  void SaveSequence(const std::string& chromosome);

  Host& fHost;
  MapFolders fFolders;
  std::string fChromosomes;
  int32_t fFirstNt = 0;
  int32_t fLastNt = 0;
  bool fZoomInChosen = false;
  std::string fNucleotidesText;
  std::string fChromosomesText;
  std::string fReport;
};

}  // namespace strandelia
