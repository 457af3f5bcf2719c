#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "genome/ChromosomeNames.h"
#include "genome/ChromosomeTable.h"
#include "system/LineList.h"

namespace strandelia {

// A place to go: a chromosome and nucleotides on it.
struct Locus {
  int chromosome = 0;
  int64_t first = 0;
  int64_t last = 0;
};

// What a typed locus names, or why it names nothing.
struct LocusReading {
  std::optional<Locus> locus;
  std::string problem;
};

// A gene line's place with a small margin on each side; none for a line that names no
// chromosome or has no positions.
std::optional<Locus> LocusOfGene(std::string_view geneLine, const ChromosomeNames& names);

// What the locus box reads in a text:
// - "chrII": the whole chromosome;
// - "chrII:140,000-150,000" (thousands separators optional, ".." for "-"): that range;
// - "chrII:145000": that nucleotide in the middle, width nucleotides wide;
// - a gene's id or name in any letter case: the gene with a small margin.
// Chromosomes go by any of their names.
LocusReading ReadLocus(std::string_view text, const ChromosomeNames& names,
                       const ChromosomeLookup& chromosomes, const LineList& geneLines,
                       int64_t width);

}  // namespace strandelia
