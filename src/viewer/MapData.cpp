#include "viewer/MapData.h"

#include <algorithm>

#include "base/Encoding.h"
#include "base/LineReader.h"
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
  // Read as a line list reads a file, without a string for each line.
  fGeneText = ReadWholeFile(fFolders.data + "genes");
  TextEncoding encoding;
  DecodeTextInPlace(fGeneText, encoding);
  fGeneLineViews.clear();
  fGeneLines.reset();
  fGenesByChromosome.Clear();
  // Room for every line at once: growing by doubling would fault in and copy twice the pages.
  fGeneLineViews.reserve(static_cast<size_t>(std::count(fGeneText.begin(), fGeneText.end(), '\n') +
                                             std::count(fGeneText.begin(), fGeneText.end(), '\r') +
                                             1));
  LineReader lines(fGeneText);
  for (std::string_view line; lines.Next(line);) fGeneLineViews.push_back(line);
  return IndexGenes(fGeneLineViews, fChromosomes, fChromosomeCount, fGenesByChromosome);
}

const LineList& MapData::GeneLines() const {
  if (!fGeneLines) {
    fGeneLines.emplace();
    fGeneLines->AddAll(std::vector<std::string>(fGeneLineViews.begin(), fGeneLineViews.end()));
  }
  return *fGeneLines;
}

void MapData::WriteGeneStatistics() const {
  CheckWorkspaceFolder(fFolders.root, fFolders.stats);
  SaveGeneFiles(fGenesByChromosome, fGeneLineViews, fChromosomeTable, fFolders.stats);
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
