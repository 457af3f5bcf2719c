/*
 * Saves the selected nucleotide range of each selected chromosome to a FASTA file in the map's
 * _seqs folder, or records that the user chose Zoom In. FormCreate must run first to derive the
 * _data and _seqs paths, and the caller sets fchroms, ffirstnt and flastnt before showing.
 * btnSaveSeqsClick walks the space-separated ids and stores each in fchrom, which ExtractSeq then
 * reads. ExtractSeq streams the bases through WrappedLines into an AtomicFileWriter.
 */
#include "dialogs/GeneList.h"

#include <algorithm>
#include <vector>

#include "WorkspaceFolders.h"
#include "dialogs/FastaFile.h"
#include "text/Fields.h"
#include "text/FileIo.h"
#include "text/Format.h"
#include "text/TextCase.h"

namespace strandelia {
namespace {

// Bases per output line, before the CR LF.
constexpr size_t kFastaLineLength = 80;

// The saved sequence: lines of kFastaLineLength characters, the last one shorter, each followed
// by CR LF; an empty sequence is one empty line. Written in large blocks.
class WrappedLines {
 public:
  explicit WrappedLines(AtomicFileWriter& writer) : fWriter(writer) {
    fBuffer.reserve(kBlock + kFastaLineLength + 2);
  }

  void Put(std::string_view bytes) {
    while (!bytes.empty()) {
      // Fills at most up to the line's end: with fColumn 75 and 20 bytes, 5 bytes close the line
      // and 15 start the next.
      const size_t take = std::min(bytes.size(), kFastaLineLength - fColumn);
      fBuffer.append(bytes.data(), take);
      bytes.remove_prefix(take);
      fColumn += take;
      if (fColumn == kFastaLineLength) EndLine();
    }
  }

  void Finish() {
    // A partial last line gets its CR LF, and a sequence with no line at all still gets one empty
    // line; exactly 80 bases leave no blank line after them.
    if (fColumn > 0 || !fAnyLine) EndLine();
    fWriter.Write(fBuffer);
    fBuffer.clear();
  }

 private:
  static constexpr size_t kBlock = size_t{1} << 20;

  void EndLine() {
    fBuffer += "\r\n";
    fColumn = 0;
    fAnyLine = true;
    if (fBuffer.size() >= kBlock) {
      fWriter.Write(fBuffer);
      fBuffer.clear();
    }
  }

  AtomicFileWriter& fWriter;
  std::string fBuffer;
  size_t fColumn = 0;
  bool fAnyLine = false;
};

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
    ExtractSeq();
  }
}

void TGeneListDlg::ExtractSeq() {
  FastaFile fasta(fdatapath + fchrom + ".fasta");
  const int64_t first = ffirstnt;
  const int64_t start = std::max<int64_t>(first, 1) - 1;
  // The length is computed in 64 bits so that flastnt - first + 1 cannot overflow int32.
  fasta.Scan(start, int64_t{flastnt} - first + 1);
  const int64_t length = fasta.Length();
  // A selection starting past the sequence's end has nothing to save for this chromosome.
  if (first > length) {
    fHost.ShowMessageBox(
        BoxIcon::Warning, "Warning",
        Format("The selection starts beyond the end of %s (%lld nts): no sequence saved.",
               fchrom.c_str(), static_cast<long long>(length)));
    return;
  }
  // Clamps to the sequence's end: a length of 5000 and a selection of 4000-6000 give end 5000 and
  // count 1001, and the file name uses this end.
  const int32_t end = flastnt <= length ? flastnt : static_cast<int32_t>(length);
  const int64_t count = int64_t{end} - first + 1;
  CheckWorkspaceFolder(fpath, fseqspath);
  const std::string path =
      Format("%s%s_%d-%d.fasta", fseqspath.c_str(), fchrom.c_str(), ffirstnt, end);
  AtomicFileWriter writer(path);
  writer.Write(Format("%s  -> Selected Nucleotides: %d - %d (%lld nts)\r\n", fasta.Header().c_str(),
                      ffirstnt, end, static_cast<long long>(count)));
  WrappedLines lines(writer);
  // If flastnt is below ffirstnt, count is 0 or less, so only Finish's empty line is written.
  if (count > 0) fasta.Copy([&](std::string_view bytes) { lines.Put(bytes); });
  lines.Finish();
  writer.Commit();
  fHost.ShowMessageBox(
      BoxIcon::Information, "Information",
      Format("%s_%d-%d.fasta", fchrom.c_str(), ffirstnt, end) + " file saved in _seqs folder");
  fHost.FileWritten(path);
}

}  // namespace strandelia
