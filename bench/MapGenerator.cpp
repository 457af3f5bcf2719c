/*
 * Builds a genome from a preset and seed and writes it out as a program folder: the _data files
 * first, then the track catalogues, with optional dense and big tracks last. ShapeOf turns a
 * preset into a GenomeShape, BuildPresetGenome feeds it to BuildGenome, and GenerateMap passes one
 * FileTally through every writer. Each writer opens a TextFileWriter and hands it to the tally's
 * Close, so the summary's file and byte counts cover every file written.
 */
#include "MapGenerator.h"

#include <string>

#include "BigTrackGenerator.h"
#include "GenomeModel.h"
#include "TextFileWriter.h"
#include "TrackGenerator.h"

namespace strandelia::bench {
namespace {

namespace fs = std::filesystem;

// Residues per FASTA line; the writer and the index both depend on it, so the index stays right
// only while both use this constant.
constexpr size_t kFastaColumns = 80;

// Demo keeps the GenomeShape defaults; Draft and Fragmented differ only in count, length limits,
// total length, gene median and intergenic span.
GenomeShape ShapeOf(MapPreset preset) {
  GenomeShape shape;
  if (preset == MapPreset::Demo) return shape;
  // Any preset other than Demo and Fragmented, which here means Draft, takes the values for the
  // draft side of each choice.
  const bool fragmented = preset == MapPreset::Fragmented;
  shape.idPrefix = "scaffold_";
  shape.sequenceCount = fragmented ? 20'000 : 1500;
  shape.lengths = GenomeShape::Lengths::Scaffolds;
  // Short scaffolds with a cap on end gaps let genes reach even the smallest sequences.
  shape.minLength = fragmented ? 1'000 : 2'000;
  shape.maxLength = fragmented ? 1'500'000 : 2'500'000;
  shape.totalLength = fragmented ? 70'000'000 : 40'000'000;
  // Denser than any real fungus, to load the gene index as a large annotation would; denser
  // still on the fragmented draft, for its 200,000 genes.
  shape.geneMedian = fragmented ? 210 : 230;
  shape.geneSigma = 0.5;
  shape.geneMin = 90;
  shape.geneMax = 3'000;
  shape.intergenicMin = 35;
  shape.intergenicSpan = fragmented ? 110 : 200;
  shape.intergenicSkew = 2;
  shape.endGapMax = 1'000;
  shape.atRichMin = 1'000;
  shape.atRichMax = 6'000;
  return shape;
}

void WriteChromosomes(const Genome& genome, const fs::path& file, FileTally& tally) {
  TextFileWriter out(file);
  for (const Chromosome& chromosome : genome.chromosomes) {
    out.Text(chromosome.id).Char('=').Integer(chromosome.length).EndLine();
  }
  tally.Close(out);
}

void WriteGenes(const Genome& genome, const fs::path& file, FileTally& tally) {
  TextFileWriter out(file);
  // The header line starts with '#', ahead of one row per gene in genome order.
  out.Line("# chromosome\tstart\tend\tstrand\tname");
  for (size_t g = 0; g < genome.genes.size(); ++g) {
    WriteGeneRow(out, genome, g);
    out.EndLine();
  }
  tally.Close(out);
}

void WriteFasta(const Chromosome& chromosome, const fs::path& file, FileTally& tally) {
  TextFileWriter out(file);
  out.Char('>').Line(chromosome.id);
  const std::string_view sequence = chromosome.sequence;
  // A 10,000-residue chromosome gives 125 full lines of 80 residues; a final short line holds any
  // remainder.
  for (size_t at = 0; at < sequence.size(); at += kFastaColumns) {
    out.Line(sequence.substr(at, kFastaColumns));
  }
  tally.Close(out);
}

// Where each FASTA file's residues stand, as new-map indexes them: samtools' ".fai" lines, one
// file for the map.
void WriteFastaIndex(const Genome& genome, const fs::path& file, FileTally& tally) {
  TextFileWriter out(file);
  for (const Chromosome& chromosome : genome.chromosomes) {
    // Columns are name, length, offset of the first residue, residues per line and bytes per line.
    // For id "chr1" the offset is 7: '>', four characters and a two-byte line end. Bytes per line
    // are 80 residues plus 2 for that line end.
    out.Text(chromosome.id)
        .Char('\t')
        .Integer(static_cast<int64_t>(chromosome.sequence.size()))
        .Char('\t')
        .Integer(static_cast<int64_t>(chromosome.id.size() + 3))
        .Char('\t')
        .Integer(static_cast<int64_t>(kFastaColumns))
        .Char('\t')
        .Integer(static_cast<int64_t>(kFastaColumns + 2))
        .Char('\n');
  }
  tally.Close(out);
}

// The preset and seed printed here are enough to rebuild the same map.
void WriteCredits(const fs::path& file, const MapOptions& options, FileTally& tally) {
  TextFileWriter out(file);
  out.Line("Strandelia demonstration map");
  out.Line("");
  out.Text("A synthetic fungal genome made by strandelia-demo-map (preset ")
      .Text(PresetName(options.preset))
      .Text(", seed ")
      .Integer(static_cast<int64_t>(options.seed))
      .Line(").");
  out.Line(
      "Sequences, gene models, BLAST hits, expression classes, SNP density and GC content are "
      "simulated and describe no real organism.");
  out.Line("");
  out.Line("Use it to try the viewer, to write scripts against it and to measure its speed.");
  tally.Close(out);
}

}  // namespace

std::optional<MapPreset> PresetNamed(std::string_view name) {
  if (name == "demo") return MapPreset::Demo;
  if (name == "draft") return MapPreset::Draft;
  if (name == "fragmented") return MapPreset::Fragmented;
  return std::nullopt;
}

// The return after the switch catches values outside the three named presets.
std::string_view PresetName(MapPreset preset) {
  switch (preset) {
    case MapPreset::Demo:
      return "demo";
    case MapPreset::Draft:
      return "draft";
    case MapPreset::Fragmented:
      return "fragmented";
  }
  return "demo";
}

// The same preset and seed always give the same shape, so the genome depends only on the options.
Genome BuildPresetGenome(const MapOptions& options) {
  return BuildGenome(ShapeOf(options.preset), options.seed);
}

MapSummary GenerateMap(const fs::path& folder, const MapOptions& options) {
  const Genome genome = BuildPresetGenome(options);
  const fs::path data = folder / "_data";
  // Creates the folder and _data when missing. Files already there are overwritten by their
  // writers.
  fs::create_directories(data);

  FileTally tally;
  WriteChromosomes(genome, data / "chromosomes", tally);
  WriteGenes(genome, data / "genes", tally);
  for (const Chromosome& chromosome : genome.chromosomes) {
    WriteFasta(chromosome, data / (chromosome.id + ".fasta"), tally);
  }
  WriteFastaIndex(genome, data / "sequences.fai", tally);
  // The writers run in sequence, and each file is closed through the tally before the next one
  // opens.
  WriteColourAliases(data / "colors", tally);
  WriteCredits(data / "credits", options, tally);
  WriteTracks(genome, folder, options.seed, tally);
  // These two tracks run to millions of rows, so they are written only on request.
  if (options.denseGraph) WriteDenseGraph(genome, folder, options.seed, tally);
  if (options.bigTracks) WriteBigTracks(genome, folder, options.seed, tally);

  MapSummary summary;
  summary.chromosomeCount = static_cast<int>(genome.chromosomes.size());
  summary.geneCount = static_cast<int64_t>(genome.genes.size());
  summary.genomeLength = genome.TotalLength();
  summary.fileCount = tally.files;
  summary.byteCount = tally.bytes;
  return summary;
}

}  // namespace strandelia::bench
