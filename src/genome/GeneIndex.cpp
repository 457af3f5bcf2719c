#include "genome/GeneIndex.h"

#include <algorithm>
#include <vector>

#include "base/Fields.h"
#include "base/Interruption.h"
#include "genome/ChromosomeTable.h"

namespace strandelia {

void GeneIndex::Clear() {
  for (LineList& list : fLists) list.Clear();
}

std::optional<std::string> IndexGenes(const LineList& geneLines,
                                      const ChromosomeLookup& chromosomes, int chromosomeCount,
                                      GeneIndex& genesByChromosome) {
  // Only the first five fields matter: a line of a million TABs splits no further.
  std::string_view fields[5];
  for (const std::string& line : geneLines) {
    ThrowIfInterrupted();
    if (line.empty() || line[0] == '#') continue;
    if (SplitFirstFields(line, '\t', fields, 5) < 5) continue;
    const int number = chromosomes.NumberOf(fields[0]);
    if (number <= 0 || number > GeneIndex::kMaxIndexedChromosomes) continue;
    genesByChromosome[number].Add(line);
  }
  const int last = std::min(chromosomeCount, GeneIndex::kMaxIndexedChromosomes);
  for (int c = 1; c <= last; ++c) {
    const LineList& genes = genesByChromosome[c];
    if (genes.Empty()) continue;
    SplitFirstFields(genes[genes.Count() / 2], '\t', fields, 5);
    return std::string(fields[4]);
  }
  return std::nullopt;
}

}  // namespace strandelia
