/*
 * Writes two large, sorted tracks for the benchmark maps: aligned reads and a windowed coverage
 * graph. Both divide their ten million rows among the chromosomes in proportion to length. Each
 * draws from its own Random stream of the shared seed, so each file can be reproduced on its own.
 * Each file is recorded in the tally when it closes.
 */
#include "BigTrackGenerator.h"

#include <algorithm>
#include <cmath>

#include "Random.h"

namespace strandelia::bench {
namespace {

namespace fs = std::filesystem;

// These stream numbers differ from the 1 to 3 that GenomeModel.cpp uses for the genome itself.
constexpr uint64_t kReadStream = 201;
constexpr uint64_t kCoverageStream = 202;

TextFileWriter OpenTrack(const fs::path& file) {
  fs::create_directories(file.parent_path());
  return TextFileWriter(file);
}

// Rows of chromosome c: its share of all rows by length.
int64_t RowsOf(const Genome& genome, const Chromosome& chromosome) {
  // Truncates, so the total comes to slightly under kBigTrackRows. A 10 Mb chromosome in a 40 Mb
  // genome gets 2,500,000 rows.
  return static_cast<int64_t>(static_cast<double>(kBigTrackRows) * chromosome.length /
                              static_cast<double>(genome.TotalLength()));
}

// Aligned reads: starts in order at about even steps, lengths of a read-length distribution.
void WriteReads(const Genome& genome, const fs::path& file, uint64_t seed, FileTally& tally) {
  Random random(seed, kReadStream);
  TextFileWriter out = OpenTrack(file);
  out.Line("# blue").Line("# chromosome\tstart\tend\tstrand\tname");
  int64_t read = 0;
  for (const Chromosome& chromosome : genome.chromosomes) {
    const int64_t rows = RowsOf(genome, chromosome);
    const double step = static_cast<double>(chromosome.length) / static_cast<double>(rows);
    for (int64_t i = 0; i < rows; ++i) {
      // Starts are 1-based and rise by step, so rows come out sorted. Each end is the start plus
      // 35 plus Below(115), clamped to the chromosome's length.
      const int32_t start = 1 + static_cast<int32_t>(static_cast<double>(i) * step);
      const int32_t end = std::min(chromosome.length, start + 35 + static_cast<int32_t>(random.Below(115)));
      out.Text(chromosome.id).Tab().Integer(start).Tab().Integer(end).Tab();
      out.Char(random.Chance(0.5) ? '+' : '-').Tab().Text("r").Integer(++read).EndLine();
    }
  }
  tally.Close(out);
}

// A coverage graph of one value per window, the windows tiling every chromosome.
void WriteCoverage(const Genome& genome, const fs::path& file, uint64_t seed, FileTally& tally) {
  Random random(seed, kCoverageStream);
  TextFileWriter out = OpenTrack(file);
  out.Line("# clTeal").Line("# min\t0\tmax\t200");
  for (const Chromosome& chromosome : genome.chromosomes) {
    const int64_t rows = RowsOf(genome, chromosome);
    const double step = static_cast<double>(chromosome.length) / static_cast<double>(rows);
    double drift = 0;
    for (int64_t i = 0; i < rows; ++i) {
      const int32_t start = 1 + static_cast<int32_t>(static_cast<double>(i) * step);
      // With step 4.0, row 0 covers 1 to 4 and row 1 covers 5 to 8. Each end is the next start
      // minus one, so the windows tile the chromosome with no gap.
      const int32_t end = std::max(start, static_cast<int32_t>(static_cast<double>(i + 1) * step));
      // The drift decays by 0.998 each row, so the depth wanders slowly around 80. It is floored
      // at zero and written with one decimal.
      drift = 0.998 * drift + 1.5 * (random.Uniform() + random.Uniform() - 1);
      const double depth = std::max(0.0, 80 + drift + 10 * (random.Uniform() - 0.5));
      out.Text(chromosome.id).Tab().Integer(start).Tab().Integer(end).Tab().Fixed(depth, 1).EndLine();
    }
  }
  tally.Close(out);
}

}  // namespace

void WriteBigTracks(const Genome& genome, const fs::path& folder, uint64_t seed,
                    FileTally& tally) {
  WriteReads(genome, folder / "bench" / "reads.posn", seed, tally);
  WriteCoverage(genome, folder / "bench" / "coverage.graph", seed, tally);
}

}  // namespace strandelia::bench
