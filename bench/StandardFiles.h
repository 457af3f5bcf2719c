#pragma once

#include <cstdint>
#include <filesystem>

#include "GenomeModel.h"
#include "TextFileWriter.h"

namespace strandelia::bench {

// Writes the files a genome project of the demo genome would have, in their standard formats,
// for the import tools to make the demo map from:
//   genome.fa               the sequences, 60 columns
//   genes.gff3              gene and CDS features named fg00001 and on
//   heat_shock.bed          BED9 rows coloured by itemRgb (red up, green down, yellow steady)
//   at_rich_regions.bed     BED6
//   gc_1kb.bedgraph         GC percentage in 1-kb windows
//   depth.bw                read depth in 10-nt steps, bigWig
//   swissprot_tblastn.outfmt6  protein hits on the genome, BLAST tabular output
//   snps.vcf                single-nucleotide variants
// Lines end in LF, as the tools that make such files write them.
void WriteStandardFiles(const Genome& genome, const std::filesystem::path& folder, uint64_t seed,
                        FileTally& tally);

// A bedGraph of the genome in windows of the given width: read depth, one row per window.
void WriteDepthBedGraph(const Genome& genome, const std::filesystem::path& file, int32_t window,
                        uint64_t seed, FileTally& tally);

// Read depth in 10-nt steps as a bigWig, written with libBigWig.
void WriteDepthBigWig(const Genome& genome, const std::filesystem::path& file, uint64_t seed);

}  // namespace strandelia::bench
