#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "genome/ChromosomeNames.h"
#include "genome/ChromosomeTable.h"
#include "genome/Diagnostics.h"
#include "genome/GeneIndex.h"
#include "system/LineList.h"
#include "system/WorkspaceFolders.h"
#include "tracks/Colours.h"

namespace strandelia {

// What the viewer reads from a map folder: the chromosome table, the genes and the colour
// aliases; and the diagnostics it writes back as the error log.
class MapData {
 public:
  explicit MapData(const std::string& programFolder) : fFolders(FoldersOf(programFolder)) {}
  MapData(const MapData&) = delete;
  MapData& operator=(const MapData&) = delete;

  const MapFolders& Folders() const { return fFolders; }

  void LoadColours();
  // Reads the chromosome table and sets the range end past the longest chromosome.
  void LoadChromosomes();
  bool HasGeneFile() const;
  // Reads and indexes the gene lines; returns the default gene id, none when no chromosome has
  // genes.
  std::optional<std::string> LoadGenes();
  // Writes the gene lists of every chromosome and the statistics table into _stats.
  void WriteGeneStatistics() const;
  // Writes the diagnostics as the error log and starts them afresh.
  void SaveDiagnostics();
  // Lets go of the gene index and the diagnostics at shutdown.
  void Release();

  int ChromosomeCount() const { return fChromosomeCount; }
  // The end of the whole genome's range.
  int32_t RangeEnd() const { return fRangeEnd; }
  const ChromosomeLookup& Chromosomes() const { return fChromosomes; }
  // Every name of every chromosome, _data/aliases included: the aliases are read the first time
  // they are asked for, as only a typed name needs them.
  const ChromosomeNames& Names() const;
  const LineList& ChromosomeTable() const { return fChromosomeTable; }
  // The gene lines as a list, made the first time they are asked for: a start needs only where
  // the lines stand, for its statistics.
  const LineList& GeneLines() const;
  const GeneIndex& GenesByChromosome() const { return fGenesByChromosome; }
  const ColourResolver& Colours() const { return fColours; }
  DiagnosticLog& Diagnostics() { return fDiagnostics; }
  // The diagnostics' lines, as the error log will hold them.
  LineList& DiagnosticLines() { return fDiagnosticLines; }
  const LineList& DiagnosticLines() const { return fDiagnosticLines; }

 private:
  MapFolders fFolders;
  LineList fChromosomeTable;
  int fChromosomeCount = 0;
  int32_t fRangeEnd = 0;
  ChromosomeLookup fChromosomes;
  mutable ChromosomeNames fNames;
  mutable bool fAliasesRead = false;
  std::string fGeneText;  // the genes file, decoded
  mutable std::optional<LineList> fGeneLines;
  GeneIndex fGenesByChromosome;
  LineList fColourTable;
  ColourResolver fColours;
  LineList fDiagnosticLines;
  DiagnosticLog fDiagnostics{fDiagnosticLines};
};

}  // namespace strandelia
