/*
 * Writes the demo genome and its annotations as the files listed in the header, one TextFileWriter
 * per file, each closed and counted through the shared FileTally. Writers with random contents
 * draw from a Random built from the caller's seed and a stream number of their own. Gene and
 * region coordinates are treated as 1-based and inclusive. The GFF, BLAST and VCF writers keep
 * them, the BED writers move starts down by one, and the window-based bedGraphs count from 0
 * directly.
 */
#include "StandardFiles.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Random.h"

namespace strandelia::bench {
namespace {

namespace fs = std::filesystem;

// One stream number per random-valued writer, 201 to 204; the depth bigWig uses 205.
enum Stream : uint64_t { kExpressionStream = 201, kBlastStream, kSnpStream, kDepthStream };

// Each chromosome gets a header line, then its sequence in 60-base lines; the last line is shorter
// when the length is not a multiple of 60.
void WriteGenome(const Genome& genome, const fs::path& file, FileTally& tally) {
  constexpr size_t kColumns = 60;
  TextFileWriter out(file);
  for (const Chromosome& chromosome : genome.chromosomes) {
    out.Char('>').Text(chromosome.id).Char('\n');
    const std::string_view sequence = chromosome.sequence;
    for (size_t at = 0; at < sequence.size(); at += kColumns) {
      out.Text(sequence.substr(at, kColumns)).Char('\n');
    }
  }
  tally.Close(out);
}

// Each gene gives a gene row with phase '.' and a CDS row over the same span with phase 0. The CDS
// ID ends in .cds and names the gene as its Parent.
void WriteGff(const Genome& genome, const fs::path& file, FileTally& tally) {
  TextFileWriter out(file);
  out.Text("##gff-version 3\n");
  for (size_t g = 0; g < genome.genes.size(); ++g) {
    const Gene& gene = genome.genes[g];
    const std::string& id = genome.chromosomes[gene.chromosome].id;
    const std::string name = genome.GeneName(g);
    for (const char* type : {"gene", "CDS"}) {
      out.Text(id).Text("\tdemo\t").Text(type).Tab().Integer(gene.start).Tab().Integer(gene.end);
      out.Text("\t.\t").Char(gene.forward ? '+' : '-').Text(type[0] == 'g' ? "\t.\t" : "\t0\t");
      if (type[0] == 'g') {
        out.Text("ID=").Text(name).Text(";Name=").Text(name).Char('\n');
      } else {
        out.Text("ID=").Text(name).Text(".cds;Parent=").Text(name).Char('\n');
      }
    }
  }
  tally.Close(out);
}

// BED counts from 0 and leaves the end out.
void WriteBedInterval(TextFileWriter& out, const Genome& genome, const Gene& gene) {
  // A gene at 101..200 is written as 100 and 200.
  out.Text(genome.chromosomes[gene.chromosome].id).Tab().Integer(gene.start - 1).Tab();
  out.Integer(gene.end);
}

void WriteHeatShock(const Genome& genome, const fs::path& file, uint64_t seed, FileTally& tally) {
  Random random(seed, kExpressionStream);
  TextFileWriter out(file);
  out.Text("track name=heat_shock itemRgb=On\n");
  for (size_t g = 0; g < genome.genes.size(); ++g) {
    if (!random.Chance(0.85)) continue;
    double ratio = 0.45 * random.Normal();
    // One gene in ten gets a shift of 1 to 5 added to its normal draw, upward 55% of the time.
    if (random.Chance(0.1)) ratio += (random.Chance(0.55) ? 1 : -1) * random.Between(1.0, 5.0);
    const char* rgb = ratio >= 1 ? "255,0,0" : ratio <= -1 ? "0,255,0" : "255,255,0";
    const Gene& gene = genome.genes[g];
    WriteBedInterval(out, genome, gene);
    // The score is 500 + 250 × ratio, rounded and clamped. Ratio 0.4 gives 600; ratio 3 gives
    // 1250, which is clamped to 1000.
    out.Tab()
        .Text(genome.GeneName(g))
        .Tab()
        .Integer(std::clamp<int64_t>(std::lround(500 + 250 * ratio), 0, 1000));
    out.Tab().Char(gene.forward ? '+' : '-').Tab().Integer(gene.start - 1).Tab();
    out.Integer(gene.end).Tab().Text(rgb).Char('\n');
  }
  tally.Close(out);
}

// Region names atr1, atr2 and on run across all chromosomes rather than restarting; the score is 0
// and the strand '.'.
void WriteAtRichRegions(const Genome& genome, const fs::path& file, FileTally& tally) {
  TextFileWriter out(file);
  int number = 0;
  for (const Chromosome& chromosome : genome.chromosomes) {
    for (const Interval& region : chromosome.atRichRegions) {
      out.Text(chromosome.id).Tab().Integer(region.start - 1).Tab().Integer(region.end);
      out.Text("\tatr").Integer(++number).Text("\t0\t.\n");
    }
  }
  tally.Close(out);
}

void WriteGcContent(const Genome& genome, const fs::path& file, FileTally& tally) {
  constexpr int32_t kWindow = 1000;
  TextFileWriter out(file);
  out.Text("track type=bedGraph name=gc_1kb\n");
  for (const Chromosome& chromosome : genome.chromosomes) {
    // A 2,500-nt chromosome gives windows 0–1000, 1000–2000 and 2000–2500, and the last percentage
    // is taken over 500 bases. Only uppercase G and C count.
    for (int32_t start = 0; start < chromosome.length; start += kWindow) {
      const int32_t end = std::min(chromosome.length, start + kWindow);
      const auto first = chromosome.sequence.begin() + start;
      const auto last = chromosome.sequence.begin() + end;
      const auto gc = std::count_if(first, last, [](char c) { return c == 'G' || c == 'C'; });
      out.Text(chromosome.id).Tab().Integer(start).Tab().Integer(end).Tab();
      out.Fixed(100.0 * static_cast<double>(gc) / (end - start), 1).Char('\n');
    }
  }
  tally.Close(out);
}

// Protein hits found by searching the genome (tblastn): the subject is the chromosome.
void WriteBlast(const Genome& genome, const fs::path& file, uint64_t seed, FileTally& tally) {
  Random random(seed, kBlastStream);
  TextFileWriter out(file);
  for (size_t g = 0; g < genome.genes.size(); ++g) {
    if (!random.Chance(0.6)) continue;
    const Gene& gene = genome.genes[g];
    // With u = 0.5, 0.5^1.8 ≈ 0.287, so the exponent is -52, the identity 30 + 70 × 52/180 = 50.2
    // and the bit score 30 + 3.3 × 52 = 201.6.
    const int exponent = -static_cast<int>(std::lround(180 * std::pow(random.Uniform(), 1.8)));
    // The length in residues is the gene span divided by three; it is also the query end, and the
    // hit has no mismatches or gaps.
    const int32_t length = (gene.end - gene.start + 1) / 3;
    out.Text("sp|P").Integer(10000 + random.Below(90000)).Text("|demo").Tab();
    out.Text(genome.chromosomes[gene.chromosome].id).Tab();
    out.Fixed(std::min(100.0, 30 + 70 * (-exponent / 180.0)), 1).Tab().Integer(length);
    out.Text("\t0\t0\t1\t").Integer(length).Tab();
    // On the reverse strand the subject start is the larger coordinate.
    out.Integer(gene.forward ? gene.start : gene.end).Tab();
    out.Integer(gene.forward ? gene.end : gene.start).Tab();
    // Below -178 the e-value is printed as 0.0; otherwise it is a random leading digit with the
    // exponent.
    if (exponent < -178) {
      out.Text("0.0");
    } else {
      out.Integer(1 + random.Below(9)).Text("e-").Integer(-exponent);
    }
    out.Tab().Fixed(30 + 3.3 * -exponent, 1).Char('\n');
  }
  tally.Close(out);
}

void WriteSnps(const Genome& genome, const fs::path& file, uint64_t seed, FileTally& tally) {
  constexpr const char* kBases = "ACGT";
  Random random(seed, kSnpStream);
  TextFileWriter out(file);
  out.Text("##fileformat=VCFv4.2\n");
  for (const Chromosome& chromosome : genome.chromosomes) {
    out.Text("##contig=<ID=").Text(chromosome.id).Text(",length=").Integer(chromosome.length);
    out.Text(">\n");
  }
  out.Text("#CHROM\tPOS\tID\tREF\tALT\tQUAL\tFILTER\tINFO\n");
  int number = 0;
  for (const Chromosome& chromosome : genome.chromosomes) {
    // The first position and each gap are 1 plus random.Below(4000), and sequence[position - 1]
    // converts the 1-based VCF position.
    for (int64_t position = 1 + random.Below(4000); position <= chromosome.length;
         position += 1 + random.Below(4000)) {
      const char reference = chromosome.sequence[static_cast<size_t>(position - 1)];
      char alternative = kBases[random.Below(4)];
      // A draw equal to the reference becomes A, or G when the reference is A, so ALT never equals
      // REF.
      if (alternative == reference) alternative = reference == 'A' ? 'G' : 'A';
      out.Text(chromosome.id).Tab().Integer(position).Text("\tsnp").Integer(++number).Tab();
      out.Char(reference).Tab().Char(alternative).Text("\t60\tPASS\t.\n");
    }
  }
  tally.Close(out);
}

}  // namespace

// Uses the bigWig's drift walk plus a jitter of 6 × (u − 0.5) per window, clamped at 0, and writes
// no track line.
void WriteDepthBedGraph(const Genome& genome, const fs::path& file, int32_t window, uint64_t seed,
                        FileTally& tally) {
  Random random(seed, kDepthStream);
  TextFileWriter out(file);
  for (const Chromosome& chromosome : genome.chromosomes) {
    double drift = 0;
    for (int32_t start = 0; start < chromosome.length; start += window) {
      const int32_t end = std::min(chromosome.length, start + window);
      drift = 0.995 * drift + 1.2 * (random.Uniform() + random.Uniform() - 1);
      const double depth = std::max(0.0, 45 + drift + 6 * (random.Uniform() - 0.5));
      out.Text(chromosome.id).Tab().Integer(start).Tab().Integer(end).Tab();
      out.Fixed(depth, 1).Char('\n');
    }
  }
  tally.Close(out);
}

void WriteStandardFiles(const Genome& genome, const fs::path& folder, uint64_t seed,
                        FileTally& tally) {
  fs::create_directories(folder);
  WriteGenome(genome, folder / "genome.fa", tally);
  WriteGff(genome, folder / "genes.gff3", tally);
  WriteHeatShock(genome, folder / "heat_shock.bed", seed, tally);
  WriteAtRichRegions(genome, folder / "at_rich_regions.bed", tally);
  WriteGcContent(genome, folder / "gc_1kb.bedgraph", tally);
  WriteBlast(genome, folder / "swissprot_tblastn.outfmt6", seed, tally);
  WriteSnps(genome, folder / "snps.vcf", seed, tally);
  // The bigWig is written without a TextFileWriter, so it is counted as a file here and adds
  // nothing to tally.bytes.
  WriteDepthBigWig(genome, folder / "depth.bw", seed);
  ++tally.files;
}

}  // namespace strandelia::bench
