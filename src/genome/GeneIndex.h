#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "genome/ChromosomeTable.h"

namespace strandelia {

// The gene index: list i (1..kMaxIndexedChromosomes) holds the gene lines of chromosome i, in
// their order, as views into the text they were read from. The lines themselves are not copied.
class GeneIndex {
 public:
  static constexpr int kMaxIndexedChromosomes = 1000;

  const std::vector<std::string_view>& operator[](int number) const {
    return fLists.at(static_cast<size_t>(number));
  }
  void Add(int number, std::string_view line) {
    fLists.at(static_cast<size_t>(number)).push_back(line);
  }
  void Clear();

 private:
  std::array<std::vector<std::string_view>, kMaxIndexedChromosomes + 1> fLists;  // 0 unused
};

// Fills the index from the lines of the gene text, which must outlive it, and returns the
// default gene id: field 5 of the middle line of the first chromosome that has genes; none when
// no chromosome has any.
std::optional<std::string> IndexGenes(std::string_view geneText,
                                      const ChromosomeLookup& chromosomes, int chromosomeCount,
                                      GeneIndex& genesByChromosome);

}  // namespace strandelia
