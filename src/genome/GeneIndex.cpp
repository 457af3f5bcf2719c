#include "genome/GeneIndex.h"

#include <algorithm>
#include <vector>

#include "base/Fields.h"
#include "base/Interruption.h"
#include "base/LastIdMemo.h"
#include "base/LineReader.h"
#include "genome/ChromosomeTable.h"

namespace strandelia {

void GeneIndex::Clear() {
  for (std::vector<std::string_view>& list : fLists) list.clear();
}

std::optional<std::string> IndexGenes(std::string_view geneText,
                                      const ChromosomeLookup& chromosomes, int chromosomeCount,
                                      GeneIndex& genesByChromosome) {
  // A gene line has at least five fields; only the first is read, and a line of a million TABs
  // is counted no further than the fifth.
  std::string_view fields[5];
  // A chromosome's genes mostly follow one another.
  LastIdMemo<int> numbers;
  const auto numberOf = [&chromosomes](std::string_view id) { return chromosomes.NumberOf(id); };
  LineReader lines(geneText);
  for (std::string_view line; lines.Next(line);) {
    ThrowIfInterrupted();
    if (line.empty() || line[0] == '#') continue;
    if (CountFields(line, '\t', 5) < 5) continue;
    const int number = numbers.Get(line.substr(0, line.find('\t')), numberOf);
    if (number <= 0 || number > GeneIndex::kMaxIndexedChromosomes) continue;
    genesByChromosome.Add(number, line);
  }
  const int last = std::min(chromosomeCount, GeneIndex::kMaxIndexedChromosomes);
  for (int c = 1; c <= last; ++c) {
    const std::vector<std::string_view>& genes = genesByChromosome[c];
    if (genes.empty()) continue;
    SplitFirstFields(genes[genes.size() / 2], '\t', fields, 5);
    return std::string(fields[4]);
  }
  return std::nullopt;
}

}  // namespace strandelia
