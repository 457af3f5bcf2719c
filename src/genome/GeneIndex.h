#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "genome/ChromosomeTable.h"

namespace strandelia {

// The gene index: list i (1..kMaxIndexedChromosomes) holds where the gene lines of chromosome i
// stand among the map's gene lines, in their order. The lines themselves are not copied.
class GeneIndex {
 public:
  static constexpr int kMaxIndexedChromosomes = 1000;

  const std::vector<int>& operator[](int number) const {
    return fLists.at(static_cast<size_t>(number));
  }
  void Add(int number, int line) { fLists.at(static_cast<size_t>(number)).push_back(line); }
  void Clear();

 private:
  std::array<std::vector<int>, kMaxIndexedChromosomes + 1> fLists;  // index 0 unused
};

// Fills the index from the gene lines and returns the default gene id: field 5 of the middle
// line of the first chromosome that has genes; none when no chromosome has any.
std::optional<std::string> IndexGenes(const std::vector<std::string_view>& geneLines,
                                      const ChromosomeLookup& chromosomes, int chromosomeCount,
                                      GeneIndex& genesByChromosome);

}  // namespace strandelia
