/*
 * Builds a reproducible synthetic genome from a GenomeShape and a seed in three passes, each on
 * its own Random stream. The first pass draws sequence lengths, the second places genes and
 * AT-rich regions along each chromosome in turn, and the third draws bases from a GC model set per
 * 100-nt block. All genes share one vector, and each chromosome names its slice through firstGene
 * and geneCount. Gene placement must finish before the sequences are built, because the sequence
 * pass reads that slice.
 */
#include "GenomeModel.h"

#include <algorithm>
#include <cmath>

#include "Random.h"

namespace strandelia::bench {
namespace {

enum Stream : uint64_t { kLengthStream = 1, kGeneStream, kSequenceStream };

// The unit of GC variation, in nucleotides.
constexpr int32_t kGcBlock = 100;

std::vector<int32_t> ChromosomeLengths(const GenomeShape& shape, Random& random) {
  std::vector<int32_t> lengths;
  for (int i = 0; i < shape.sequenceCount; ++i) {
    lengths.push_back(static_cast<int32_t>(
        std::lround(random.Between(shape.minLength, static_cast<double>(shape.maxLength)))));
  }
  return lengths;
}

// Length falls off with rank as a power law (with some scatter), which gives the long tail of
// short scaffolds that draft assemblies have.
std::vector<int32_t> ScaffoldLengths(const GenomeShape& shape, Random& random) {
  std::vector<double> weights;
  double sum = 0;
  for (int rank = 1; rank <= shape.sequenceCount; ++rank) {
    // The weight falls with rank: rank 100 gets about 100^-0.77, or 0.029, of rank 1's weight,
    // before scatter. Scaling makes the unclamped lengths sum to totalLength. Clamping to the min
    // and max can shift the total.
    const double weight = std::pow(rank, -0.77) * std::exp(0.15 * random.Normal());
    weights.push_back(weight);
    sum += weight;
  }
  const double scale = static_cast<double>(shape.totalLength) / sum;
  std::vector<int32_t> lengths;
  for (double weight : weights) {
    lengths.push_back(static_cast<int32_t>(
        std::clamp(std::lround(weight * scale), long{shape.minLength}, long{shape.maxLength})));
  }
  return lengths;
}

void PlaceGenes(const GenomeShape& shape, size_t index, Genome& genome, Random& random) {
  Chromosome& chromosome = genome.chromosomes[index];
  const int32_t length = chromosome.length;
  const auto endGap = [&] {
    // The end gap is at most endGapMax or a tenth of the chromosome, times a factor from
    // Between(0.2, 1.0).
    const double limit = std::min<double>(shape.endGapMax, length / 10.0);
    return static_cast<int32_t>(random.Between(0.2, 1.0) * limit);
  };
  const auto gap = [&] {
    // The gap is intergenicMin plus intergenicSpan times a power of Uniform(). When Uniform() lies
    // in [0,1), a skew above 1 pulls gaps toward the minimum.
    return shape.intergenicMin +
           static_cast<int32_t>(shape.intergenicSpan *
                                std::pow(random.Uniform(), shape.intergenicSkew));
  };
  // The order of endGap, gene and gap draws fixes what the shared stream yields. Reordering them
  // changes the genome produced by the same seed.
  const int32_t last = length - endGap();
  chromosome.firstGene = genome.genes.size();
  int32_t position = 1 + endGap();
  for (;;) {
    const auto geneLength = static_cast<int32_t>(
        std::clamp(std::lround(random.LogNormal(shape.geneMedian, shape.geneSigma)),
                   long{shape.geneMin}, long{shape.geneMax}));
    const int32_t end = position + geneLength - 1;
    // The first gene that would pass last is dropped and ends placement on this chromosome.
    if (end > last) break;
    genome.genes.push_back(Gene{index, position, end, random.Chance(0.5)});
    position = end + 1 + gap();
    if (random.Chance(shape.atRichChance)) {
      const auto regionLength = static_cast<int32_t>(
          random.Between(shape.atRichMin, static_cast<double>(shape.atRichMax)));
      // An AT-rich region is kept only if it fits before last; otherwise placement stops.
      if (position + regionLength - 1 > last) break;
      chromosome.atRichRegions.push_back(Interval{position, position + regionLength - 1});
      position += regionLength + gap();
    }
  }
  chromosome.geneCount = genome.genes.size() - chromosome.firstGene;
}

enum BlockKind : uint8_t { kIntergenic, kGenic, kAtRich };

void MarkBlocks(std::vector<uint8_t>& kinds, Interval span, BlockKind kind) {
  // Positions are 1-based: 1 to 100 fall in block 0, and a span of 150 to 250 marks blocks 1 and
  // 2.
  const auto first = static_cast<size_t>((span.start - 1) / kGcBlock);
  const auto last = static_cast<size_t>((span.end - 1) / kGcBlock);
  std::fill(kinds.begin() + static_cast<ptrdiff_t>(first),
            kinds.begin() + static_cast<ptrdiff_t>(last + 1), kind);
}

// GC content drifts along the sequence in 100-nt blocks, higher in genes and far lower in
// AT-rich regions; bases are then drawn four per random word.
void BuildSequence(const GenomeShape& shape, const Genome& genome, Chromosome& chromosome,
                   Random& random) {
  const auto length = static_cast<size_t>(chromosome.length);
  std::vector<uint8_t> kinds((length + kGcBlock - 1) / kGcBlock, kIntergenic);
  for (size_t g = chromosome.firstGene; g < chromosome.firstGene + chromosome.geneCount; ++g) {
    MarkBlocks(kinds, Interval{genome.genes[g].start, genome.genes[g].end}, kGenic);
  }
  // AT-rich regions are marked after genes, so a block shared by a gene's end and a region's start
  // counts as AT-rich.
  for (const Interval& region : chromosome.atRichRegions) MarkBlocks(kinds, region, kAtRich);

  chromosome.sequence.resize(length);
  char* base = chromosome.sequence.data();
  double drift = 0;
  for (size_t block = 0; block < kinds.size(); ++block) {
    // The drift is an autoregressive walk, one step per block, decaying by 0.97.
    drift = 0.97 * drift + 0.006 * random.Normal();
    double gc = shape.baseGc + drift;
    if (kinds[block] == kGenic) gc += shape.geneGcBonus;
    // AT-rich blocks replace the base GC, keeping the drift but getting no gene bonus.
    if (kinds[block] == kAtRich) gc = shape.atRichGc + drift;
    // The threshold is out of 32768 and clamped to GC 0.15 to 0.85. A GC of 0.5 gives 16384.
    const auto threshold = static_cast<uint32_t>(std::clamp(gc, 0.15, 0.85) * 32768);
    const size_t begin = block * kGcBlock;
    const size_t end = std::min(length, begin + kGcBlock);
    uint64_t bits = 0;
    for (size_t i = begin; i < end; ++i) {
      // Each 64-bit word serves four bases, 16 bits each. The low 15 bits choose GC against AT,
      // and the top bit picks the letter. Refilling relative to the block's start gives every
      // block a fresh word.
      if ((i - begin) % 4 == 0) bits = random.Next();
      const auto draw = static_cast<uint32_t>(bits & 0xFFFF);
      bits >>= 16;
      const bool upper = (draw & 0x8000) != 0;
      base[i] = (draw & 0x7FFF) < threshold ? (upper ? 'G' : 'C') : (upper ? 'A' : 'T');
    }
  }
}

}  // namespace

// Pads to nameDigits: index 0 with five digits gives "fg00001".
std::string Genome::GeneName(size_t index) const {
  std::string digits = std::to_string(index + 1);
  if (digits.size() < static_cast<size_t>(nameDigits)) {
    digits.insert(0, static_cast<size_t>(nameDigits) - digits.size(), '0');
  }
  return "fg" + digits;
}

int64_t Genome::TotalLength() const {
  int64_t total = 0;
  for (const Chromosome& chromosome : chromosomes) total += chromosome.length;
  return total;
}

Genome BuildGenome(const GenomeShape& shape, uint64_t seed) {
  Random lengthRandom(seed, kLengthStream);
  std::vector<int32_t> lengths = shape.lengths == GenomeShape::Lengths::Chromosomes
                                     ? ChromosomeLengths(shape, lengthRandom)
                                     : ScaffoldLengths(shape, lengthRandom);
  // Assemblies number their sequences from the longest down.
  std::sort(lengths.begin(), lengths.end(), std::greater<>());

  Genome genome;
  for (size_t i = 0; i < lengths.size(); ++i) {
    Chromosome& chromosome = genome.chromosomes.emplace_back();
    chromosome.id = shape.idPrefix + std::to_string(i + 1);
    chromosome.length = lengths[i];
  }
  Random geneRandom(seed, kGeneStream);
  for (size_t i = 0; i < genome.chromosomes.size(); ++i) PlaceGenes(shape, i, genome, geneRandom);
  // At least five digits, widened to the gene count's width: 200,000 genes gives six. Equal-width
  // names therefore sort in index order.
  genome.nameDigits =
      std::max<int>(5, static_cast<int>(std::to_string(genome.genes.size()).size()));

  // The sequence pass runs last because BuildSequence reads every chromosome's gene slice and
  // AT-rich regions.
  Random sequenceRandom(seed, kSequenceStream);
  for (Chromosome& chromosome : genome.chromosomes) {
    BuildSequence(shape, genome, chromosome, sequenceRandom);
  }
  return genome;
}

}  // namespace strandelia::bench
