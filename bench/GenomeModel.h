#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace strandelia::bench {

// A closed range of 1-based nucleotide positions.
struct Interval {
  int32_t start = 0;
  int32_t end = 0;
};

struct Gene {
  size_t chromosome = 0;  // index into Genome::chromosomes
  int32_t start = 0;
  int32_t end = 0;
  bool forward = true;
};

struct Chromosome {
  std::string id;
  int32_t length = 0;
  std::string sequence;
  // Low-GC repeat relics (like those left by repeat-induced point mutation), in order.
  std::vector<Interval> atRichRegions;
  size_t firstGene = 0;
  size_t geneCount = 0;
};

struct Genome {
  std::vector<Chromosome> chromosomes;
  std::vector<Gene> genes;  // in genome order: by chromosome, then by start
  int nameDigits = 5;

  // fg00001 for the first gene; wider when the genome has more than 99,999 genes.
  std::string GeneName(size_t index) const;
  int64_t TotalLength() const;
};

// How a genome is shaped: its sequences' sizes and the layout of its genes.
struct GenomeShape {
  enum class Lengths {
    Chromosomes,  // uniform between the limits: a finished assembly
    Scaffolds,    // a few long scaffolds and a long tail of short ones: a draft assembly
  };

  std::string idPrefix = "chr";
  int sequenceCount = 4;
  Lengths lengths = Lengths::Chromosomes;
  int32_t minLength = 8'000'000;
  int32_t maxLength = 12'000'000;
  int64_t totalLength = 0;  // scaffolds only: the lengths are scaled to about this sum

  // Gene lengths are log-normal; the gap after a gene is min + span * u^skew for uniform u.
  double geneMedian = 1350;
  double geneSigma = 0.5;
  int32_t geneMin = 250;
  int32_t geneMax = 20'000;
  int32_t intergenicMin = 500;
  int32_t intergenicSpan = 2500;
  double intergenicSkew = 2.8;
  // Gene-free space kept at each end, at most this long.
  int32_t endGapMax = 15'000;

  // Chance per gene that an AT-rich region follows it, and that region's length.
  double atRichChance = 0.004;
  int32_t atRichMin = 3'000;
  int32_t atRichMax = 25'000;

  double baseGc = 0.465;
  double geneGcBonus = 0.035;
  double atRichGc = 0.30;
};

// Builds sequences, genes and AT-rich regions; the same shape and seed give the same genome.
Genome BuildGenome(const GenomeShape& shape, uint64_t seed);

}  // namespace strandelia::bench
