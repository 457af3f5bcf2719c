/*
 * Loads a map's data folder into one object (the colour table, the chromosome table with its
 * lookup, names and range end, and the genes file with its per-chromosome index) and writes gene
 * statistics and the error log into the stats folder. LoadChromosomes must run before LoadGenes,
 * which indexes against the lookup and count it builds. Names and GeneLines are const but fill
 * mutable caches on their first call, so the aliases file is read, and each gene line copied, only
 * when asked for.
 */
#include "viewer/MapData.h"

#include <algorithm>

#include "base/Encoding.h"
#include "base/LineReader.h"
#include "genome/AliasFile.h"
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
  fNames = BuildChromosomeNames(fChromosomes, LineList());
  // The next Names call adds the aliases file onto the freshly built names.
  fAliasesRead = false;
  int32_t longest = 0;
  // longest starts at 0, so a table with no chromosomes passes 0 to WholeRangeEnd.
  for (int32_t length : fChromosomes.lengths) longest = std::max(longest, length);
  fRangeEnd = WholeRangeEnd(longest);
}

const ChromosomeNames& MapData::Names() const {
  if (!fAliasesRead) {
    fAliasesRead = true;
    AddAliasFile(fFolders.data + "aliases", PathForm::Program, fNames);
  }
  return fNames;
}

bool MapData::HasGeneFile() const {
  return FileExists(fFolders.data + "genes");
}

std::optional<std::string> MapData::LoadGenes() {
  // Read as a line list reads a file, without a string for each line.
  fGeneText = ReadWholeFile(fFolders.data + "genes");
  TextEncoding encoding;
  DecodeTextInPlace(fGeneText, encoding);
  // The cached lines came from the old text, so they are dropped for GeneLines to rebuild.
  fGeneLines.reset();
  fGenesByChromosome.Clear();
  return IndexGenes(fGeneText, fChromosomes, fChromosomeCount, fGenesByChromosome);
}

const LineList& MapData::GeneLines() const {
  if (!fGeneLines) {
    std::vector<std::string> lines;
    LineReader reader(fGeneText);
    for (std::string_view line; reader.Next(line);) lines.emplace_back(line);
    fGeneLines.emplace();
    fGeneLines->AddAll(std::move(lines));
  }
  return *fGeneLines;
}

void MapData::WriteGeneStatistics() const {
  CheckWorkspaceFolder(fFolders.root, fFolders.stats);
  SaveGeneFiles(fGenesByChromosome, fChromosomeTable, fFolders.stats);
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
