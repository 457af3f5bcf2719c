#include "viewer/MapData.h"

#include <algorithm>

#include "genome/Statistics.h"
#include "system/FileIo.h"

namespace strandelia {

void MapData::LoadColours() {
  fColourTable.LoadFromFile(fFolders.data + "colors");
  fColours.Load(fColourTable);
}

void MapData::LoadChromosomes() {
  fChromosomeTable.LoadFromFile(fFolders.data + "chromosomes");
  fChromosomeCount = PrepareChromosomeTable(fChromosomeTable);
  BuildChromosomeLookup(fChromosomeTable, fChromosomeCount, fChromosomes);
  LineList aliases;
  if (FileExists(fFolders.data + "aliases")) aliases.LoadFromFile(fFolders.data + "aliases");
  fNames.Build(fChromosomes, aliases);
  int32_t longest = 0;
  for (int32_t length : fChromosomes.lengths) longest = std::max(longest, length);
  fRangeEnd = WholeRangeEnd(longest);
}

bool MapData::HasGeneFile() const {
  return FileExists(fFolders.data + "genes");
}

std::optional<std::string> MapData::LoadGenes() {
  fGeneLines.LoadFromFile(fFolders.data + "genes");
  return IndexGenes(fGeneLines, fChromosomes, fChromosomeCount, fGenesByChromosome);
}

void MapData::WriteGeneStatistics() const {
  CheckWorkspaceFolder(fFolders.root, fFolders.stats);
  SaveGeneFiles(fGenesByChromosome, fGeneLines, fChromosomeTable, fFolders.stats);
  WriteStats(fGenesByChromosome, fChromosomeTable, fFolders.stats);
}

void MapData::SaveDiagnostics() {
  CheckWorkspaceFolder(fFolders.root, fFolders.stats);
  fDiagnostics.Save(fFolders.stats + "error-log");
}

void MapData::Release() {
  fDiagnosticLines.Clear();
  fGenesByChromosome.Clear();
}

}  // namespace strandelia
