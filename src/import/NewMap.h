#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace strandelia {

struct NewMapOptions {
  std::string folder;
  std::vector<std::string> fasta;  // read in this order
  std::optional<std::string> genes;
  // The GFF3 feature types that are genes; none for the Sequence Ontology's gene types and
  // transcripts with no gene above them.
  std::vector<std::string> geneTypes;
  std::optional<std::string> credits;
  bool force = false;
  // Told how much of each genome file is read, every percent; runs on the making thread.
  std::function<void(uint64_t done, uint64_t total)> onProgress;
  // Told, a line at a time, what the user should know meanwhile: a wait for another import into
  // the map being replaced. May be empty.
  std::function<void(const std::string&)> onNote;
};

struct NewMapSummary {
  int chromosomes = 0;
  int64_t nucleotides = 0;
  int64_t genes = 0;
  // GFF3: the genes taken, and the features above none other left out, by type, the most
  // frequent first.
  std::vector<std::pair<std::string, int64_t>> taken;
  std::vector<std::pair<std::string, int64_t>> leftOut;
  std::string skipped;  // the genes left out for want of their chromosome; empty when none
  std::string renamed;  // the annotation's names of chromosomes read as the map's ids
};

// The feature types of a comma-separated list ("gene, tRNA_gene"), blanks trimmed; empty when it
// names none.
std::vector<std::string> GeneTypeList(std::string_view text);

// Writes a complete program folder from a genome FASTA and an optional annotation. The map is made
// whole beside its place and renamed into it; into an existing folder (with force), the data
// folder is, and takes the old one's place in one step, so a failure or an interruption leaves
// the old map as it was. Everything derived from the old genome goes; the rest of the folder,
// the user's colours and credits stay. A map being replaced is locked against other imports
// meanwhile. Throws UserError.
NewMapSummary MakeNewMap(const NewMapOptions& options);

}  // namespace strandelia
