// A map made from real yeast files (an excerpt of chromosomes I and II, tests/data/yeast) opens
// in the viewer, which writes the statistics and gene files its genes call for.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "base/Format.h"
#include "import/ImportFixture.h"
#include "support/BatchScript.h"
#include "support/RecordingHost.h"
#include "viewer/Viewer.h"

namespace strandelia::testing {
namespace {

const std::string kData = std::string(STRANDELIA_TEST_DATA) + "/yeast/";

// The map new-map makes of the whole of chromosome I, and the summary it prints after its path.
CommandResult NewChromosomeOneMap(const std::string& map) {
  return RunImport(
      {"new-map", map, "--fasta", kData + "chrI.fa.gz", "--genes", kData + "chrI.gff3.gz"});
}
constexpr const char* kChromosomeOneSummary =
    ": 1 chromosome, 230208 nt, 127 genes (117 gene, 4 tRNA, 2 transposable_element_gene, 2 "
    "pseudogene, 1 ncRNA, 1 snoRNA)\n";

std::vector<std::string> FieldsOf(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream split(line);
  for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
  return fields;
}

// The features new-map takes as genes by default: genes of every kind, and RNAs with no gene
// above them.
std::vector<std::vector<std::string>> GeneFeatures() {
  std::ifstream in(kData + "yeast_excerpt.gff3");
  std::vector<std::vector<std::string>> genes;
  for (std::string line; std::getline(in, line);) {
    auto fields = FieldsOf(line);
    if (fields.size() != 9) continue;
    const std::string& type = fields[2];
    const bool rna = type.ends_with("RNA") && fields[8].find("Parent=") == std::string::npos;
    if (type == "gene" || type == "pseudogene" || type.ends_with("_gene") || rna) {
      genes.push_back(fields);
    }
  }
  return genes;
}

TEST(YeastMap, OpensWithTheStatisticsOfItsGenes) {
  TempFolder folder;
  const std::string map = folder.Path() + "yeast";
  const CommandResult made = RunImport({"new-map", map, "--fasta", kData + "yeast_excerpt.fa",
                                        "--genes", kData + "yeast_excerpt.gff3"});
  ASSERT_EQ(made.status, 0) << made.err;
  EXPECT_EQ(made.out, map + ": 2 chromosomes, 60000 nt, 29 genes (28 gene, 1 tRNA)\n");
  EXPECT_EQ(made.err,
            "strandelia new-map: genes: features of other types left out: 6 repeat_region, 5 "
            "long_terminal_repeat, 3 ARS, 2 telomere, 1 region\n");

  const ScriptResult shown = RunScript(map + "/",
                                       "resize 1000 700\ntimer\nchoose genes>genes\n"
                                       "tracks\nquit\n");
  ASSERT_EQ(shown.status, 0) << shown.err;
  EXPECT_EQ(shown.out, "tracks:\ngenes\\genes.posn\n");

  std::map<std::string, std::vector<std::string>> byChromosome;
  for (const auto& gene : GeneFeatures()) byChromosome[gene[0]].push_back(gene[3]);
  ASSERT_EQ(byChromosome["chrI"].size(), 12u);
  ASSERT_EQ(byChromosome["chrII"].size(), 17u);
  EXPECT_EQ(folder.Read("yeast/_stats/stats"),
            "### chrom length #genes bp/gene\r\n" +
                Format("%3d %4s %7d %4d %5d\r\n", 1, "chrI", 30000, 12, 30000 / 12) +
                Format("%3d %4s %7d %4d %5d\r\n", 2, "chrII", 30000, 17, 30000 / 17) + "\r\n");

  // Each chromosome's gene file holds its genes in annotation order, named as GFF3 names them.
  for (const char* id : {"chrI", "chrII"}) {
    SCOPED_TRACE(id);
    const auto lines = LinesOf(folder.Read(std::string("yeast/_stats/") + id + ".genes.txt"));
    std::vector<std::string> starts;
    for (const std::string& line : lines) starts.push_back(FieldsOf(line).at(1));
    EXPECT_EQ(starts, byChromosome[id]);
  }
  const std::string chrI = folder.Read("yeast/_stats/chrI.genes.txt");
  EXPECT_NE(chrI.find("chrI\t1807\t2169\t-\tYAL068C\tID=YAL068C\tName=YAL068C\tgene=PAU8"),
            std::string::npos);
}

// The whole of chromosome I. Its annotation names it NC_001133 as well; files of other sources
// call it I or NC_001133.9, and the locus box finds VPS8 by its standard name.
TEST(YeastMap, ChromosomeIGoesByItsOtherNames) {
  TempFolder folder;
  const std::string map = folder.Path() + "yeast";
  const CommandResult made = NewChromosomeOneMap(map);
  ASSERT_EQ(made.status, 0) << made.err;
  EXPECT_EQ(made.out, map + kChromosomeOneSummary);
  EXPECT_EQ(folder.Read("yeast/_data/aliases"), "chrI\tNC_001133\r\n");

  folder.Write("peaks.bed", "I\t100\t200\tp1\nNC_001133.9\t300\t400\tp2\n");
  const CommandResult added = RunImport({"add-track", map, folder.Path() + "peaks.bed"});
  ASSERT_EQ(added.status, 0) << added.err;
  EXPECT_EQ(added.err,
            "strandelia add-track: read as the map's chromosomes: I \u2192 chrI, NC_001133.9 "
            "\u2192 chrI\n");
  EXPECT_EQ(RowsOf(folder.Read("yeast/bed/peaks.posn")),
            (std::vector<std::string>{"chrI\t101\t200\tp1", "chrI\t301\t400\tp2"}));

  const ScriptResult went = RunScript(map + "/",
                                      "resize 1000 700\ntimer\ngoto vps8\nrange\nstatus\n"
                                      "goto I:1000-2000\nrange\nstatus\nquit\n");
  ASSERT_EQ(went.status, 0) << went.err;
  EXPECT_EQ(went.out,
            "range: 143122 148121\nstatus: chrI:143,122-148,121\n"
            "range: 501 2500\nstatus: chrI:501-2,500\n");
}

// EFB1's two CDS parts name the gene as their Parent; snR18, a snoRNA with no gene above it, lies
// in EFB1's intron. The genes track keeps both models; the summary says what was taken and what
// was left out.
TEST(YeastMap, GenesKeepTheirExonsAndRnasWithoutAGeneAreGenes) {
  TempFolder folder;
  const std::string map = folder.Path() + "yeast";
  const CommandResult made = NewChromosomeOneMap(map);
  ASSERT_EQ(made.status, 0) << made.err;
  EXPECT_EQ(made.out, map + kChromosomeOneSummary);
  EXPECT_EQ(made.err,
            "strandelia new-map: genes: features of other types left out: 11 ARS, 9 "
            "long_terminal_repeat, 6 region, 5 repeat_region, 2 telomere, 1 chromosome, 1 "
            "centromere, 1 LTR_retrotransposon\n");
  std::map<std::string, std::vector<std::string>> byTranscript;
  for (const std::string& row : RowsOf(folder.Read("yeast/genes/genes.posn"))) {
    const std::vector<std::string> fields = FieldsOf(row);
    ASSERT_GE(fields.size(), 11u) << row;
    byTranscript[fields[7] + "/" + fields[8]] = fields;
  }
  const std::vector<std::string>& efb1 = byTranscript["YAL003W/"];
  ASSERT_FALSE(efb1.empty());
  EXPECT_EQ(std::vector<std::string>(efb1.begin(), efb1.begin() + 7),
            (std::vector<std::string>{"chrI", "142176", "143162", "+", "YAL003W",
                                      "142176-142255,142622-143162", "142176-143162"}));
  EXPECT_EQ(efb1[9], "gene");
  EXPECT_TRUE(efb1[10].starts_with("ID=YAL003W;Name=YAL003W;gene=EFB1;")) << efb1[10];
  const std::vector<std::string>& snr18 = byTranscript["snR18/snR18"];
  ASSERT_FALSE(snr18.empty());
  EXPECT_EQ(
      std::vector<std::string>(snr18.begin(), snr18.begin() + 7),
      (std::vector<std::string>{"chrI", "142369", "142470", "+", "snR18", "142369-142470", ""}));
  EXPECT_EQ(snr18[9], "snoRNA");
  // A gene line each, as the searches read them.
  const std::string genes = folder.Read("yeast/_data/genes");
  EXPECT_NE(genes.find("chrI\t142176\t143162\t+\tYAL003W\tID=YAL003W\t"), std::string::npos);
  EXPECT_NE(genes.find("chrI\t142369\t142470\t+\tsnR18\tID=snR18\t"), std::string::npos);
}

// At about 3 nt a column EFB1 is some 330 columns wide: its two exon boxes are joined by a thin
// intron line, and snR18, which lies in that intron, takes a lane of its own once the genes
// track is expanded.
TEST(YeastMap, EfbOneShowsItsIntronAndSnrEighteenALaneOfItsOwn) {
  TempFolder folder;
  const std::string map = folder.Path() + "yeast";
  const CommandResult made = NewChromosomeOneMap(map);
  ASSERT_EQ(made.status, 0) << made.err;
  RecordingHost host;
  Viewer viewer(host, TestLocation(map + "/"));
  viewer.SetPanelClientSize(1000, 700);
  viewer.Run([&] { viewer.OpenMap(); });
  viewer.Run([&] { viewer.OnStartupTimer(); });
  viewer.Tracks().Show("genes\\genes.posn");
  viewer.Run([&] { viewer.ZoomTo(141501, 144501); });
  viewer.Run([&] { viewer.OnPanelResized(); });
  ASSERT_EQ(viewer.Map().NtPerPixel(), 3);
  // The genes track's colour, $00B27200.
  constexpr Pixel kGene = PixelFromRgb(0x00, 0x72, 0xB2);
  const auto shape = [&](int64_t p, int top) {
    std::string rows;
    for (int y = top; y < top + 20; ++y) {
      rows += viewer.Map().Picture().PixelAt(static_cast<int>((p - 141501) / 3), y) == kGene ? '#'
                                                                                             : '.';
    }
    return rows;
  };
  const std::string box = "..##################";  // under the band's separator
  EXPECT_EQ(shape(142200, 20), box) << "the first exon, coding";
  EXPECT_EQ(shape(142900, 20), box) << "the second exon, coding";
  // The intron: a line of two rows, and chevrons reaching a few rows about it.
  for (const int64_t p : {142300, 142550}) {
    const std::string intron = shape(p, 20);
    const auto coloured = std::count(intron.begin(), intron.end(), '#');
    EXPECT_GE(coloured, 1) << p;
    EXPECT_LE(coloured, 8) << p << " " << intron;
  }
  EXPECT_EQ(shape(142420, 20), box) << "snR18 over the intron, collapsed";

  viewer.Run([&] { viewer.SetTrackMode(0, TrackMode::Expanded); });
  const std::string lane = "..#################.";  // a lane's last row stays blank
  EXPECT_EQ(shape(142200, 20), lane);
  EXPECT_EQ(shape(142420, 20), ".........#..........") << "EFB1's intron line alone";
  EXPECT_EQ(shape(142420, 40), "###################.") << "snR18 in the lane below";
  EXPECT_EQ(shape(142200, 40), "....................");
}

}  // namespace
}  // namespace strandelia::testing
