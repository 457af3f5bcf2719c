#pragma once

#include <cstdint>
#include <filesystem>

#include "GenomeModel.h"
#include "TextFileWriter.h"

namespace strandelia::bench {

// Chromosome, start, end, strand and name: a gene line, which is also a posn data row.
void WriteGeneRow(TextFileWriter& file, const Genome& genome, size_t gene);

// Writes the catalogue folders of a map into the program folder:
//   genes/genes.posn, genes/expression/{heat_shock,nitrogen_starvation}.expr,
//   homology/swissprot_blastx.blast, homology/fungi/yeast_blastp.blast,
//   variation/snp_density.freq,
//   composition/gc_1kb.graph, composition/at_rich_regions.posn.
// Colour texts refer to aliases that WriteColourAliases puts into _data/colors.
void WriteTracks(const Genome& genome, const std::filesystem::path& folder, uint64_t seed,
                 FileTally& tally);

// bench/dense.graph: read depth in 10-nt windows over the whole genome, millions of rows.
void WriteDenseGraph(const Genome& genome, const std::filesystem::path& folder, uint64_t seed,
                     FileTally& tally);

// _data/colors: the aliases the tracks use, and a few more a user would add.
void WriteColourAliases(const std::filesystem::path& file, FileTally& tally);

}  // namespace strandelia::bench
