#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace strandelia {

struct NewMapOptions {
  std::string folder;
  std::string fasta;
  std::optional<std::string> genes;
  std::optional<std::string> credits;
  bool force = false;
};

struct NewMapSummary {
  int chromosomes = 0;
  int64_t nucleotides = 0;
  int64_t genes = 0;
  std::string skipped;  // the genes left out for want of their chromosome; empty when none
};

// Writes a complete program folder from a genome FASTA and an optional annotation: every input
// is read and checked before the first file is written, each file is written atomically, and
// _data/chromosomes comes last, so the map opens only once it is whole. Throws UserError.
NewMapSummary MakeNewMap(const NewMapOptions& options);

}  // namespace strandelia
