/*
 * Model behind the gene list dialog: it holds the region set by SetRegion, builds the label texts
 * on each showing, and saves each chosen chromosome's range as a FASTA file in the seqs folder.
 * SetFolders must supply the folders before any save. SaveSequences splits the space-separated
 * ids, checks that each has a FASTA file and passes it to SaveSequence. SaveSequence streams the
 * bases through WrappedLines into an AtomicFileWriter.
 */
#include "dialogs/GeneListModel.h"

#include <algorithm>
#include <vector>

#include "base/Fields.h"
#include "base/Format.h"
#include "base/TextCase.h"
#include "genome/FastaFile.h"
#include "system/FileIo.h"
#include "system/WorkspaceFolders.h"

namespace strandelia {
namespace {

// Bases per line in the saved file, CR LF not counted.
constexpr size_t kFastaLineLength = 80;

// The saved sequence: lines of kFastaLineLength characters, the last one shorter, each followed
// by CR LF; an empty sequence is one empty line. Written in large blocks.
class WrappedLines {
 public:
  explicit WrappedLines(AtomicFileWriter& writer) : fWriter(writer) {
    // Room for a full block plus one line and its CR LF: the buffer is flushed only at a line end
    // once it reaches kBlock, so it never grows past this.
    fBuffer.reserve(kBlock + kFastaLineLength + 2);
  }

  void Put(std::string_view bytes) {
    while (!bytes.empty()) {
      const size_t take = std::min(bytes.size(), kFastaLineLength - fColumn);
      fBuffer.append(bytes.data(), take);
      bytes.remove_prefix(take);
      fColumn += take;
      if (fColumn == kFastaLineLength) EndLine();
    }
  }

  void Finish() {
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

void GeneListModel::SetRegion(std::string chromosomes, int32_t firstNt, int32_t lastNt,
                              std::string report) {
  fChromosomes = std::move(chromosomes);
  fFirstNt = firstNt;
  fLastNt = lastNt;
  fReport = std::move(report);
}

void GeneListModel::OnShow() {
  // Cleared on each showing so that ZoomInChosen reflects only that showing.
  fZoomInChosen = false;
  fChromosomesText = "Chromosomes: " + fChromosomes;
  fNucleotidesText = Format("Nucleotides: %d - %d", fFirstNt, fLastNt);
}

void GeneListModel::ZoomIn() {
  fZoomInChosen = true;
  Close();
}

void GeneListModel::SaveSequences() {
  const std::vector<std::string_view> tokens = SplitFields(fChromosomes, ' ');
  if (tokens.empty()) return;
  WaitCursor wait(fHost);
  for (std::string_view token : tokens) {
    if (token.empty()) continue;
    const std::string chromosome(token);
    if (!IsPlainFileName(chromosome) || !FileExists(fFolders.data + chromosome + ".fasta")) {
      fHost.ShowMessageBox(BoxIcon::Warning, "Warning",
                           "Fasta file not found: " + chromosome + ".fasta");
      continue;
    }
    SaveSequence(chromosome);
  }
}

void GeneListModel::SaveSequence(const std::string& chromosome) {
  FastaFile fasta(fFolders.data + chromosome + ".fasta");
  const int64_t first = fFirstNt;
  // start is zero-based; a first nucleotide below 1 reads from offset 0.
  const int64_t start = std::max<int64_t>(first, 1) - 1;
  fasta.Scan(start, int64_t{fLastNt} - first + 1);
  const int64_t length = fasta.Length();
  // A selection starting past the sequence's end has nothing to save for this chromosome.
  if (first > length) {
    fHost.ShowMessageBox(
        BoxIcon::Warning, "Warning",
        Format("The selection starts beyond the end of %s (%lld nts): no sequence saved.",
               chromosome.c_str(), static_cast<long long>(length)));
    return;
  }
  // Clamps to the sequence's end: a length of 5000 and a range of 4000-6000 give end 5000 and
  // count 1001, and the file name uses this end.
  const int32_t end = fLastNt <= length ? fLastNt : static_cast<int32_t>(length);
  const int64_t count = int64_t{end} - first + 1;
  CheckWorkspaceFolder(fFolders.root, fFolders.seqs);
  const std::string name = Format("%s_%d-%d.fasta", chromosome.c_str(), fFirstNt, end);
  const std::string path = fFolders.seqs + name;
  AtomicFileWriter writer(path);
  writer.Write(Format("%s  -> Selected Nucleotides: %d - %d (%lld nts)\r\n", fasta.Header().c_str(),
                      fFirstNt, end, static_cast<long long>(count)));
  WrappedLines lines(writer);
  // A range with fLastNt below fFirstNt gives a count of 0 or less, so nothing is copied and
  // Finish writes one empty line.
  if (count > 0) fasta.Copy([&](std::string_view bytes) { lines.Put(bytes); });
  lines.Finish();
  // Commit follows Finish so that the last buffered lines are written before the file is
  // committed.
  writer.Commit();
  fHost.ShowMessageBox(BoxIcon::Information, "Information", name + " file saved in _seqs folder");
  fHost.FileWritten(path);
}

}  // namespace strandelia
