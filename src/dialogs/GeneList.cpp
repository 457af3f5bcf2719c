#include "dialogs/GeneList.h"

#include <algorithm>
#include <vector>

#include "WorkspaceFolders.h"
#include "text/Fields.h"
#include "text/FileIo.h"
#include "text/Format.h"
#include "text/TextCase.h"

namespace strandelia {
namespace {

constexpr size_t kFastaLineLength = 80;

}  // namespace

void TGeneListDlg::FormCreate(const std::string& programFolder) {
  fpath = programFolder;
  fdatapath = fpath + "_data/";
  fseqspath = fpath + "_seqs/";
}

void TGeneListDlg::FormShow() {
  fzoomin = false;
  labChroms = "Chromosomes: " + fchroms;
  labNts = Format("Nucleotides: %d - %d", ffirstnt, flastnt);
}

void TGeneListDlg::btnZoominClick() {
  fzoomin = true;
  Close();
}

void TGeneListDlg::btnSaveSeqsClick() {
  fslfasta.Clear();
  const std::vector<std::string_view> tokens = SplitFields(fchroms, ' ');
  if (tokens.empty()) return;
  WaitCursor wait(fHost);
  for (std::string_view token : tokens) {
    if (token.empty()) continue;
    fchrom = std::string(token);
    const std::string file = fdatapath + fchrom + ".fasta";
    if (!IsPlainFileName(fchrom) || !FileExists(file)) {
      fHost.ShowMessageBox(BoxIcon::Warning, "Warning",
                           "Fasta file not found: " + fchrom + ".fasta");
      continue;
    }
    fsl.LoadFromFile(file);
    ExtractSeq();
  }
}

void TGeneListDlg::ExtractSeq() {
  fslfasta.Clear();
  std::string header;
  std::string sequence;
  for (const std::string& raw : fsl) {
    const std::string_view line = Trim(raw);
    if (line.empty()) continue;
    if (line[0] == '>') {
      header = std::string(line);
    } else {
      sequence += line;
    }
  }
  fsl.Clear();
  const int64_t length = static_cast<int64_t>(sequence.size());
  // A selection starting past the sequence's end has nothing to save for this chromosome.
  if (ffirstnt > length) {
    fHost.ShowMessageBox(
        BoxIcon::Warning, "Warning",
        Format("The selection starts beyond the end of %s (%lld nts): no sequence saved.",
               fchrom.c_str(), static_cast<long long>(length)));
    return;
  }
  const int32_t end = flastnt <= length ? flastnt : static_cast<int32_t>(length);
  const int32_t count = end - ffirstnt + 1;
  const std::string_view piece =
      count > 0 ? std::string_view(sequence).substr(static_cast<size_t>(std::max(ffirstnt, 1) - 1),
                                                    static_cast<size_t>(count))
                : std::string_view();
  fslfasta.Add(Format("%s  -> Selected Nucleotides: %d - %d (%d nts)", header.c_str(), ffirstnt,
                      end, count));
  size_t p = 0;
  do {
    fslfasta.Add(std::string(piece.substr(p, kFastaLineLength)));
    p += kFastaLineLength;
  } while (p < piece.size());
  CheckWorkspaceFolder(fpath, fseqspath);
  fslfasta.SaveToFile(Format("%s%s_%d-%d.fasta", fseqspath.c_str(), fchrom.c_str(), ffirstnt, end));
  fslfasta.Clear();
  fHost.ShowMessageBox(
      BoxIcon::Information, "Information",
      Format("%s_%d-%d.fasta", fchrom.c_str(), ffirstnt, end) + " file saved in _seqs folder");
}

}  // namespace strandelia
