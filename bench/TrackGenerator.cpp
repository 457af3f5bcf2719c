/*
 * Writes synthetic annotation tracks for a benchmark genome: gene positions, two expression
 * experiments, two BLAST-style hit lists, SNP density, GC content and AT-rich regions, plus a
 * separate dense read-depth graph and a colour alias file. Each writer opens a TextFileWriter,
 * writes "#" header lines and then tab-separated rows, and passes the writer to FileTally::Close.
 * Writers that draw random values build their own Random from the shared seed and a distinct
 * stream number, so no file's draws depend on another writer's draws. WriteTracks calls the
 * catalogue writers in a fixed order; WriteDenseGraph and WriteColourAliases are called on their
 * own.
 */
#include "TrackGenerator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Random.h"

namespace strandelia::bench {
namespace {

namespace fs = std::filesystem;

// One stream number per random writer; the values after the first count up consecutively, so each
// writer gets a distinct one.
enum Stream : uint64_t {
  kHeatShockStream = 101,
  kNitrogenStream,
  kSwissProtStream,
  kYeastStream,
  kSnpStream,
  kDepthStream,
};

// Creates any missing parent folders first, so nested paths such as genes/expression can be
// opened.
TextFileWriter OpenTrack(const fs::path& file) {
  fs::create_directories(file.parent_path());
  return TextFileWriter(file);
}

void WriteGenesPosn(const Genome& genome, const fs::path& file, FileTally& tally) {
  TextFileWriter out = OpenTrack(file);
  out.Line("# gene").Line("# chromosome\tstart\tend\tstrand\tname");
  for (size_t g = 0; g < genome.genes.size(); ++g) {
    WriteGeneRow(out, genome, g);
    out.EndLine();
  }
  tally.Close(out);
}

// Texts written in a row's class column, chosen by comparing the ratio with 1 and -1.
struct ExpressionClasses {
  const char* up;
  const char* down;
  const char* steady;
};

// Log2 ratios of an experiment: most genes barely move, a tenth respond strongly.
void WriteExpression(const Genome& genome, const fs::path& file, const ExpressionClasses& classes,
                     uint64_t seed, uint64_t stream, FileTally& tally) {
  Random random(seed, stream);
  TextFileWriter out = OpenTrack(file);
  out.Line("# expression classes: up at a log2 ratio of 1 or more, down at -1 or less");
  out.Line("# chromosome\tstart\tend\tstrand\tname\tlog2ratio\tclass");
  for (size_t g = 0; g < genome.genes.size(); ++g) {
    // About 15% of genes get no row at all.
    if (!random.Chance(0.85)) continue;
    double ratio = 0.45 * random.Normal();
    // One gene in ten is shifted by 1 to 5 away from zero, upwards with chance 0.55.
    if (random.Chance(0.1)) ratio += (random.Chance(0.55) ? 1 : -1) * random.Between(1.0, 5.0);
    // The bounds are inclusive, as the header states: a ratio of exactly 1 is up, and 0.3 is
    // steady.
    const char* colour = ratio >= 1 ? classes.up : ratio <= -1 ? classes.down : classes.steady;
    WriteGeneRow(out, genome, g);
    out.Tab().Fixed(ratio, 2).Tab().Text(colour).EndLine();
  }
  tally.Close(out);
}

// An e-value as BLAST prints it: 0.0 beyond its floor, m.de-x when small, plain decimals else.
void WriteEValue(TextFileWriter& out, int exponent, int tenths) {
  // Exponents run from 0 down to -180 here; anything below -178 prints as 0.0.
  if (exponent < -178) {
    out.Text("0.0");
  } else if (exponent <= -4) {
    out.Integer(tenths / 10).Char('.').Integer(tenths % 10).Text("e-").Integer(-exponent);
  } else if (exponent == 0) {
    out.Integer(tenths / 10).Char('.').Integer(tenths % 10);
  } else {
    // Exponents -1 to -3 become plain decimals: exponent -2 with tenths 37 gives "0." plus one
    // zero plus "37", that is "0.037".
    out.Text("0.").Text(std::string(static_cast<size_t>(-exponent - 1), '0')).Integer(tenths);
  }
}

enum class Subjects { SwissProt, Yeast };

void WriteSubject(TextFileWriter& out, Subjects subjects, Random& random) {
  if (subjects == Subjects::SwissProt) {
    // An "sp|" prefix, then one of O, P or Q chosen by Below(3), then 10000 plus Below(90000).
    out.Text("sp|").Char("OPQ"[random.Below(3)]);
    out.Integer(10000 + random.Below(90000));
    return;
  }
  // Systematic yeast names such as YBR072W.
  out.Char('Y')
      .Char(static_cast<char>('A' + random.Below(16)))
      .Char(random.Chance(0.5) ? 'L' : 'R');
  const int64_t number = 1 + random.Below(450);
  // The three digits are written one by one, so the number keeps its leading zeros: 72 gives
  // "072".
  out.Integer(number / 100).Integer(number / 10 % 10).Integer(number % 10);
  out.Char(random.Chance(0.5) ? 'W' : 'C');
}

// colour and threshold become the two header texts, hitChance is the share of genes with hits, and
// maxHsps caps how many pieces a gene's hits are split into.
struct BlastSearch {
  const char* colour;
  const char* threshold;
  Subjects subjects;
  double hitChance;
  int maxHsps;
};

// Rows: chromosome, start, end, query, subject, identity, e-value (field 7), bit score.
void WriteBlast(const Genome& genome, const fs::path& file, const BlastSearch& search,
                uint64_t seed, uint64_t stream, FileTally& tally) {
  Random random(seed, stream);
  TextFileWriter out = OpenTrack(file);
  out.Text("# ").Line(search.colour).Text("# ").Line(search.threshold);
  out.Line("# chromosome\tstart\tend\tquery\tsubject\tidentity\tevalue\tbitscore");
  for (size_t g = 0; g < genome.genes.size(); ++g) {
    if (!random.Chance(search.hitChance)) continue;
    const Gene& gene = genome.genes[g];
    const int hsps = 1 + static_cast<int>(random.Below(search.maxHsps));
    // The gene is cut into equal pieces and any remainder is dropped: a 1000-nt gene with 3 pieces
    // gets pieces of 333 nt.
    const int32_t piece = (gene.end - gene.start + 1) / hsps;
    for (int h = 0; h < hsps; ++h) {
      const int32_t pieceStart = gene.start + h * piece;
      // Each end of a piece loses up to 20% of it, so the hits of one gene never overlap.
      const auto trimStart = static_cast<int32_t>(random.Between(0, 0.2) * piece);
      const auto trimEnd = static_cast<int32_t>(random.Between(0, 0.2) * piece);
      // Strong hits are common, weak ones trail off towards e-values of 1 and more.
      const int exponent = -static_cast<int>(std::lround(180 * std::pow(random.Uniform(), 1.8)));
      const int tenths = 10 + static_cast<int>(random.Below(90));
      // Strength runs from 0 to 1. Identity grows with its square root, and the noise shrinks as
      // strength grows: strength 1 gives exactly 96.
      const double strength = -exponent / 180.0;
      const double identity =
          std::min(100.0, 24 + 72 * std::sqrt(strength) + 4 * random.Normal() * (1 - strength));
      out.Text(genome.chromosomes[gene.chromosome].id).Tab();
      out.Integer(pieceStart + trimStart).Tab().Integer(pieceStart + piece - 1 - trimEnd).Tab();
      out.Text(genome.GeneName(g)).Tab();
      WriteSubject(out, search.subjects, random);
      // Identity is clamped to the range 20 to 100.
      out.Tab().Fixed(std::max(identity, 20.0), 1).Tab();
      WriteEValue(out, exponent, tenths);
      // Bit score grows linearly with the exponent's size: exponent -52 gives 30 + 171.6 plus up
      // to 8.
      out.Tab().Fixed(30 + 3.3 * -exponent + random.Between(0, 8), 1).EndLine();
    }
  }
  tally.Close(out);
}

// Whether [start, end] touches one of the regions, which are in order; cursor walks with it.
bool Touches(const std::vector<Interval>& regions, size_t& cursor, int32_t start, int32_t end) {
  while (cursor < regions.size() && regions[cursor].end < start) ++cursor;
  // The cursor only moves forward, so windows must be checked in rising order and the cursor reset
  // for each chromosome. Ends are inclusive: a region that ends exactly at start still touches.
  return cursor < regions.size() && regions[cursor].start <= end;
}

// SNPs per 10 kb between two isolates: a drifting background rate, raised near the ends of
// the chromosomes and in AT-rich regions.
void WriteSnpDensity(const Genome& genome, const fs::path& file, uint64_t seed, FileTally& tally) {
  constexpr int32_t kWindow = 10'000;
  constexpr int32_t kSubtelomere = 60'000;
  Random random(seed, kSnpStream);
  TextFileWriter out = OpenTrack(file);
  out.Line("# clSilver\t5\tclYellow\t20\tclRed");
  out.Line("# chromosome\tstart\tend\tsnps_per_10kb");
  for (const Chromosome& chromosome : genome.chromosomes) {
    size_t cursor = 0;
    double drift = 0;
    for (int32_t start = 1; start <= chromosome.length; start += kWindow) {
      const int32_t end = std::min(chromosome.length, start + kWindow - 1);
      // Each window's drift keeps 0.9 of the previous one plus new noise, and exp(drift) scales
      // the mean rate.
      drift = 0.9 * drift + 0.25 * random.Normal();
      // The mean is scaled to the window's real length, so a final window of 2500 nt gets a
      // quarter of the rate.
      double mean = 7 * std::exp(drift) * (end - start + 1) / kWindow;
      // Windows in the first or last 60 kb get three times the rate. An AT-rich window gets three
      // times again, so a window with both gets nine times.
      if (start <= kSubtelomere || end > chromosome.length - kSubtelomere) mean *= 3;
      if (Touches(chromosome.atRichRegions, cursor, start, end)) mean *= 3;
      out.Text(chromosome.id).Tab().Integer(start).Tab().Integer(end).Tab();
      out.Integer(random.Poisson(mean)).EndLine();
    }
  }
  tally.Close(out);
}

void WriteGcContent(const Genome& genome, const fs::path& file, FileTally& tally) {
  constexpr int32_t kWindow = 1000;
  TextFileWriter out = OpenTrack(file);
  out.Line("# gc").Line("# min\t30\tmax\t70");
  for (const Chromosome& chromosome : genome.chromosomes) {
    for (int32_t start = 1; start <= chromosome.length; start += kWindow) {
      const int32_t end = std::min(chromosome.length, start + kWindow - 1);
      // Positions are 1-based and inclusive, so the iterators from start - 1 up to end cover end -
      // start + 1 bases. Only uppercase G and C are counted.
      const auto first = chromosome.sequence.begin() + (start - 1);
      const auto last = chromosome.sequence.begin() + end;
      const auto gc = std::count_if(first, last, [](char c) { return c == 'G' || c == 'C'; });
      out.Text(chromosome.id).Tab().Integer(start).Tab().Integer(end).Tab();
      // For example, 430 G or C bases in a 1000-nt window give 43.0.
      out.Fixed(100.0 * static_cast<double>(gc) / (end - start + 1), 1).EndLine();
    }
  }
  tally.Close(out);
}

void WriteAtRichRegions(const Genome& genome, const fs::path& file, FileTally& tally) {
  TextFileWriter out = OpenTrack(file);
  out.Line("# clMaroon").Line("# chromosome\tstart\tend\tname");
  int number = 0;
  for (const Chromosome& chromosome : genome.chromosomes) {
    for (const Interval& region : chromosome.atRichRegions) {
      out.Text(chromosome.id).Tab().Integer(region.start).Tab().Integer(region.end).Tab();
      const std::string digits = std::to_string(++number);
      // Names are padded to four digits: region 7 is atr0007 and region 12345 is atr12345. The
      // numbering runs on across all chromosomes.
      out.Text("atr").Text(std::string(digits.size() < 4 ? 4 - digits.size() : 0, '0'));
      out.Text(digits).EndLine();
    }
  }
  tally.Close(out);
}

}  // namespace

// Writes no line end, so callers can add fields before calling EndLine.
void WriteGeneRow(TextFileWriter& file, const Genome& genome, size_t gene) {
  const Gene& g = genome.genes[gene];
  file.Text(genome.chromosomes[g.chromosome].id).Tab().Integer(g.start).Tab().Integer(g.end);
  file.Tab().Char(g.forward ? '+' : '-').Tab().Text(genome.GeneName(gene));
}

void WriteTracks(const Genome& genome, const fs::path& folder, uint64_t seed, FileTally& tally) {
  WriteGenesPosn(genome, folder / "genes" / "genes.posn", tally);
  WriteExpression(genome, folder / "genes" / "expression" / "heat_shock.expr",
                  {"clRed", "clLime", "clYellow"}, seed, kHeatShockStream, tally);
  WriteExpression(genome, folder / "genes" / "expression" / "nitrogen_starvation.expr",
                  {"up", "down", "steady"}, seed, kNitrogenStream, tally);
  WriteBlast(genome, folder / "homology" / "swissprot_blastx.blast",
             {"clPurple", "1e-5", Subjects::SwissProt, 0.7, 3}, seed, kSwissProtStream, tally);
  WriteBlast(genome, folder / "homology" / "fungi" / "yeast_blastp.blast",
             {"hit", "e-10", Subjects::Yeast, 0.55, 1}, seed, kYeastStream, tally);
  WriteSnpDensity(genome, folder / "variation" / "snp_density.freq", seed, tally);
  WriteGcContent(genome, folder / "composition" / "gc_1kb.graph", tally);
  WriteAtRichRegions(genome, folder / "composition" / "at_rich_regions.posn", tally);
}

void WriteDenseGraph(const Genome& genome, const fs::path& folder, uint64_t seed,
                     FileTally& tally) {
  constexpr int32_t kWindow = 10;
  Random random(seed, kDepthStream);
  TextFileWriter out = OpenTrack(folder / "bench" / "dense.graph");
  out.Line("# clBlue").Line("# min\t0\tmax\t100");
  for (const Chromosome& chromosome : genome.chromosomes) {
    size_t cursor = 0;
    double drift = 0;
    for (int32_t start = 1; start <= chromosome.length; start += kWindow) {
      const int32_t end = std::min(chromosome.length, start + kWindow - 1);
      // Drift decays slowly and gains noise from the sum of two uniforms minus 1, which lies
      // between -1 and 1 and peaks at 0.
      drift = 0.995 * drift + 1.2 * (random.Uniform() + random.Uniform() - 1);
      // Collapsed repeats draw reads from every copy, so their depth runs off the scale.
      const double factor = Touches(chromosome.atRichRegions, cursor, start, end) ? 2.6 : 1.0;
      // Depth never goes below zero. With drift 0, an AT-rich window gives 2.6 × 45 = 117, plus or
      // minus 3.
      const double depth = std::max(0.0, factor * (45 + drift) + 6 * (random.Uniform() - 0.5));
      out.Text(chromosome.id).Tab().Integer(start).Tab().Integer(end).Tab();
      out.Integer(std::lround(depth)).EndLine();
    }
  }
  tally.Close(out);
}

void WriteColourAliases(const fs::path& file, FileTally& tally) {
  // Opened without OpenTrack, so the file's folder must already exist.
  TextFileWriter out(file);
  for (const char* line : {"gene=clNavy", "hit=clRed", "low=clSilver", "high=clRed", "red=clRed",
                           "green=clGreen", "blue=clBlue", "up=clRed", "down=clLime",
                           "steady=clYellow", "gc=clTeal", "repeat=clMaroon"}) {
    out.Line(line);
  }
  tally.Close(out);
}

}  // namespace strandelia::bench
