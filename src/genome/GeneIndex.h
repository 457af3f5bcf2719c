#pragma once

#include <array>
#include <optional>
#include <string>

#include "genome/ChromosomeTable.h"
#include "system/LineList.h"

namespace strandelia {

// The gene index: list i (1..kMaxIndexedChromosomes) holds the gene lines of chromosome i.
class GeneIndex {
 public:
  static constexpr int kMaxIndexedChromosomes = 1000;

  LineList& operator[](int number) { return fLists.at(static_cast<size_t>(number)); }
  const LineList& operator[](int number) const { return fLists.at(static_cast<size_t>(number)); }
  void Clear();

 private:
  std::array<LineList, kMaxIndexedChromosomes + 1> fLists;  // index 0 unused
};

// Fills the index from the gene lines and returns the default gene id: field 5 of the middle
// line of the first chromosome that has genes; none when no chromosome has any.
std::optional<std::string> IndexGenes(const LineList& geneLines,
                                      const ChromosomeLookup& chromosomes, int chromosomeCount,
                                      GeneIndex& genesByChromosome);

}  // namespace strandelia
