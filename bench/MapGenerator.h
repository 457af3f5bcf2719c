#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "GenomeModel.h"

namespace strandelia::bench {

enum class MapPreset {
  Demo,   // four chromosomes of 8 to 12 Mb, about 14,000 genes
  Draft,  // a draft assembly: 1,500 scaffolds, about 40 Mb, about 100,000 genes
  Fragmented,  // a fragmented draft: 20,000 scaffolds, about 70 Mb, about 200,000 genes
};

std::optional<MapPreset> PresetNamed(std::string_view name);
std::string_view PresetName(MapPreset preset);

struct MapOptions {
  MapPreset preset = MapPreset::Demo;
  uint64_t seed = 1;
  // Adds bench/dense.graph, one value per 10 nucleotides: millions of rows.
  bool denseGraph = false;
  // Adds bench/reads.posn and bench/coverage.graph, ten million rows each.
  bool bigTracks = false;
};

struct MapSummary {
  int chromosomeCount = 0;
  int64_t geneCount = 0;
  int64_t genomeLength = 0;
  int fileCount = 0;
  uint64_t byteCount = 0;
};

// The genome a preset and seed describe.
Genome BuildPresetGenome(const MapOptions& options);

// Writes a whole program folder (created when missing; files of the same names are replaced):
// _data/chromosomes, genes, colors, credits and one <id>.fasta per chromosome, and the track
// catalogue folders. Every line ends in CR LF. The same options give the same files, byte for
// byte. Throws std::runtime_error or std::filesystem::filesystem_error when a file cannot be
// written.
MapSummary GenerateMap(const std::filesystem::path& folder, const MapOptions& options);

}  // namespace strandelia::bench
