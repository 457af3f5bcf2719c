/*
 * Writes into one temporary folder everything a random-use run works on: a map whose chromosome
 * table takes one of four shapes, a second map, a folder with no map in it, and input files of
 * many formats, some good and some broken in one way each. WriteRandomUseFiles draws the genome
 * shape from the run's generator and makes no other draw from it. It then calls WriteMap,
 * WriteOtherMaps and WriteInputs, makes the output folder and records full paths. The helpers
 * report failures through gtest assertions, and a fatal one returns only from the helper it is in.
 */
#include "qt/RandomUseFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include <filesystem>

#include "import/AlignmentWriter.h"
#include "import/BigBedWriter.h"
#include "import/BigWigWriter.h"
#include "support/TestSupport.h"

namespace strandelia::testing {
namespace {

namespace fs = std::filesystem;

// The chromosome tables of the genomes a run may get: the one the bigWig and bigBed inputs
// match, one whose map scrolls, one of a nucleotide and one as long as a position can be.
constexpr const char* kGenomes[] = {
    "chr1=99999\r\nchr2=50000\r\nchrM=16000\r\n",
    "",  // the first with 40 short chromosomes after it
    "chr1=1\r\nchr2=999\r\n",
    "chr1=2147483000\r\nchr2=50000\r\n",
};

// Genome 1 is built from genome 0 plus 40 chromosomes x0 to x39 of 3000 each, giving a 43-line
// table. Its own slot in kGenomes is never read.
std::string ChromosomeTable(int genome) {
  if (genome != 1) return kGenomes[genome];
  std::string table = kGenomes[0];
  for (int n = 0; n < 40; ++n) table += "x" + std::to_string(n) + "=3000\r\n";
  return table;
}

// Builds a FASTA record with CRLF line ends. The bases repeat a 12-letter pattern and lines wrap
// after 80 bases. For example, length 81 gives a line of 80 bases and a line of 1; length 0 gives
// only the header.
std::string Sequence(const std::string& id, int length) {
  static constexpr char kBases[] = "ACGTTGCAAGCT";
  std::string fasta = ">" + id + "\r\n";
  for (int i = 0; i < length; ++i) {
    fasta += kBases[i % 12];
    if (i % 80 == 79 || i + 1 == length) fasta += "\r\n";
  }
  return fasta;
}

// Every file is chosen to exercise a case: an unknown colour, a gene and rows on chrZ (which no
// genome has), a row whose start is past its end, an empty track, and a graph file full of bytes
// that are not a graph.
void WriteMap(const TempFolder& folder, int genome) {
  folder.Write("map/_data/chromosomes", ChromosomeTable(genome));
  folder.Write("map/_data/colors", CrLf({"mine=clTeal", "bad=nonsense"}));
  folder.Write("map/_data/genes",
               CrLf({"chr1\t100\t900\t+\tg1", "chr2\t5\t90\t-\tg2", "chr1\t20000\t25000\t-\tvps8",
                     "chrM\t1\t16000\t+\tmito", "chrZ\t1\t10\t+\tlost"}));
  folder.Write("map/_data/credits", "Credits\r\nPut your credits here\r\n");
  // Genome 3 gets no chr1 sequence file. For genome 2 the sequences are 1 and 999 long, and for
  // the other genomes 99999 and 50000, each matching the table's lengths.
  if (genome != 3) folder.Write("map/_data/chr1.fasta", Sequence("chr1", genome == 2 ? 1 : 99999));
  folder.Write("map/_data/chr2.fasta", Sequence("chr2", genome == 2 ? 999 : 50000));
  folder.Write("map/t/a.posn", CrLf({"#clRed", "chr1\t15000\t15100\tf1", "chr2\t10\t20000",
                                     "chrZ\t1\t5", "chr1\t900\t100"}));
  folder.Write("map/t/sub/b.posn", CrLf({"#mine", "chr1\t1\t99999", "chrM\t5\t6"}));
  folder.Write("map/t/empty.posn", "");
  folder.Write("map/hits/h.blast", CrLf({"#clBlue", "#E-10", "chr1\t1001\t1001\tq\t1\t1\t1e-10",
                                         "chr1\t5001\t9000\tq\t1\t1\t5", "chr2\t1\t2\tq"}));
  folder.Write("map/levels/f.freq", CrLf({"#clSilver\t0.5\tclYellow\t0.9\tclRed",
                                          "chr1\t1001\t1001\t0.4", "chr1\t3001\t40000\t0.95"}));
  // A colour that names nothing gets an error box at each redraw: only the tiny genome has one.
  folder.Write("map/levels/e.expr", CrLf({"#", "#", "chr1\t100\t200\tclRed",
                                          genome == 2 ? "chr2\t300\t400\tbad" : "chr2\t3\t4\tmine",
                                          "chr1\t5\t6\t$00FF00"}));
  folder.Write("map/depth/g.graph", CrLf({"#clBlue", "#min\t0\tmax\t100", "chr1\t1001\t1001\t50",
                                          "chr1\t2001\t9001\t-5", "chr2\t1\t50000\t1e300"}));
  // Control bytes, a row with empty fields, and an end position beyond the range of an int.
  folder.Write("map/depth/bad.graph", "\x01\xff\r\n\tgarbage\t\r\nchr1\t-5\t99999999999\tx\r\n");
  // An ampersand in folder and file names, which a menu caption would otherwise read as an
  // access-key mark.
  folder.Write("map/R&D/x&y.posn", CrLf({"#clGreen", "chr2\t100\t200"}));
  folder.Write("map/Reset/r.posn", CrLf({"#clPurple", "chr1\t50\t60"}));
}

// "other" holds a minimal map; "plain" holds only a text file, so it is not a map.
void WriteOtherMaps(const TempFolder& folder) {
  folder.Write("other/_data/chromosomes", CrLf({"chrA=5000"}));
  folder.Write("other/_data/colors", "");
  folder.Write("other/_data/genes", CrLf({"chrA\t10\t20\t+\ta1"}));
  folder.Write("plain/notes.txt", "not a map\n");
}

// Writes text gzip-compressed. gzwrite returns the count of bytes it wrote, and a short count
// fails. Callers wrap this in ASSERT_NO_FATAL_FAILURE so that a failure here stops them too.
void WriteGzip(const std::string& path, const std::string& text) {
  gzFile file = gzopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr) << path;
  ASSERT_EQ(gzwrite(file, text.data(), static_cast<unsigned>(text.size())),
            static_cast<int>(text.size()));
  ASSERT_EQ(gzclose(file), Z_OK);
}

// Good files of every format, then files that are wrong in one way each.
void WriteInputs(const TempFolder& folder) {
  const std::string in = folder.Path() + "in/";
  const std::string bed = "chr1\t100\t200\tp1\nchr2\t10\t20\tp2\n";
  folder.Write("in/peaks.bed", bed);
  ASSERT_NO_FATAL_FAILURE(WriteGzip(in + "zipped.bed.gz", bed));
  folder.Write("in/genes.gff3",
               "##gff-version 3\nchr1\tsrc\tgene\t100\t900\t.\t+\t.\tID=g1;Name=gene1\n"
               "chr2\tsrc\tgene\t5\t90\t.\t-\t.\tID=g2\n");
  folder.Write("in/genes.gtf",
               "chr1\tsrc\texon\t100\t900\t.\t+\t.\tgene_id \"g1\"; transcript_id \"t1\";\n");
  folder.Write("in/cover.bedgraph", "chr1\t0\t100\t1.5\nchr2\t0\t50\t2\n");
  // Covers chr1 0–5000 with value 2 and chr2 0–100 with value 3.
  ASSERT_NO_FATAL_FAILURE(
      WriteBigWig(in + "depth.bw", {{"chr1", 0, 5000, 2}, {"chr2", 0, 100, 3}}));
  WriteBigBed(in + "peaks.bb", {{"chr1", 100000}, {"chr2", 50000}},
              {{0, 100, 200, "b1"}, {1, 10, 20, "b2"}}, 4);
  const std::vector<AlignedRead> reads = {
      {"chr1", 100, "50M"}, {"chr1", 120, "10M5D20M"}, {"chr2", 1, "40M"}, {"chrM", 10, "20M"}};
  ASSERT_NO_FATAL_FAILURE(WriteAlignments(in + "reads.bam", reads));
  // The CRAM below is written against this reference, so the reference must exist first.
  folder.Write("in/reference.fa",
               Sequence("chr1", 100000) + Sequence("chr2", 50000) + Sequence("chrM", 16000));
  ASSERT_NO_FATAL_FAILURE(WriteAlignments(in + "reads.cram", reads, in + "reference.fa"));
  folder.Write("in/calls.vcf",
               "##fileformat=VCFv4.2\n#CHROM\tPOS\tID\tREF\tALT\tQUAL\tFILTER\tINFO\n"
               "chr1\t150\trs1\tA\tG\t.\t.\t.\n");
  folder.Write("in/hits.outfmt6", "q1\tchr1\t99.0\t100\t1\t0\t1\t100\t1000\t1100\t1e-20\t200\n");
  folder.Write("in/track.posn", CrLf({"#clGreen", "chr1\t500\t600"}));
  // The second row has a start that is not a number.
  folder.Write("in/bad.bed", "chr1\t100\t200\nchr1\tx\t5\n");
  folder.Write("in/empty.vcf", "");
  folder.Write("in/notes.txt", "no format\n");
  // The first 100 bytes of depth.bw, so it must be written after that file.
  folder.Write("in/truncated.bw", folder.Read("in/depth.bw").substr(0, 100));
  // A folder and a FIFO with BED names. Opening the FIFO for reading blocks until a writer opens
  // it.
  folder.MakeFolder("in/folder.bed");
  ASSERT_EQ(::mkfifo((in + "pipe.bed").c_str(), 0600), 0);
  // link.bed points at a real file; dangling.gff3 points at a file that is never written.
  fs::create_symlink(in + "peaks.bed", in + "link.bed");
  fs::create_symlink(in + "gone.gff3", in + "dangling.gff3");
  folder.Write("in/genome.fa", Sequence("chrA", 3000) + Sequence("chrB", 1200));
  // Rows on a chromosome no map has are read to the end and left out, on every genome.
  std::string many;
  // 200000 rows on chrQ, each 50 long, with starts cycling through 0 to 89999.
  for (int row = 0; row < 200000; ++row) {
    many += "chrQ\t" + std::to_string(row % 90000) + "\t" + std::to_string(row % 90000 + 50) + "\n";
  }
  folder.Write("in/many.bed", many);
  folder.Write("in/genome.gff3", "##gff-version 3\nchrA\tsrc\tgene\t10\t500\t.\t+\t.\tID=ga\n");
}

}  // namespace

RandomUseFiles WriteRandomUseFiles(const TempFolder& folder, std::mt19937_64& random) {
  // Picks one of the four genome shapes with equal chance.
  const int genome = std::uniform_int_distribution<int>(0, std::size(kGenomes) - 1)(random);
  RandomUseFiles files;
  WriteMap(folder, genome);
  WriteOtherMaps(folder);
  WriteInputs(folder);
  folder.MakeFolder("out");
  files.mapFolder = folder.Path() + "map/";
  files.otherMapFolder = folder.Path() + "other/";
  files.notAMapFolder = folder.Path() + "plain/";
  files.inputFolder = folder.Path() + "in/";
  files.outputFolder = folder.Path() + "out/";
  // Twenty inputs. genome.fa, genome.gff3, many.bed and reference.fa are not among them.
  for (const char* name :
       {"peaks.bed",    "zipped.bed.gz", "genes.gff3", "genes.gtf",  "cover.bedgraph",
        "depth.bw",     "peaks.bb",      "reads.bam",  "reads.cram", "calls.vcf",
        "hits.outfmt6", "track.posn",    "bad.bed",    "empty.vcf",  "notes.txt",
        "truncated.bw", "folder.bed",    "pipe.bed",   "link.bed",   "dangling.gff3"}) {
    files.inputs.push_back(files.inputFolder + name);
  }
  files.slowInput = files.inputFolder + "many.bed";
  files.genomeFasta = files.inputFolder + "genome.fa";
  files.annotation = files.inputFolder + "genome.gff3";
  // Includes an id in a different case from its gene (G2), words that name nothing and an empty
  // entry.
  files.words = {"g1", "G2", "vps8", "mito", "lost", "chr1", "chrM", "chrZ", "nope", "p1", ""};
  return files;
}

}  // namespace strandelia::testing
