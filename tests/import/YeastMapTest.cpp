// A map made from real yeast files (an excerpt of chromosomes I and II, tests/data/yeast) opens
// in the viewer, which writes the statistics and gene files its genes call for.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "base/Format.h"
#include "import/ImportFixture.h"
#include "support/BatchScript.h"

namespace strandelia::testing {
namespace {

const std::string kData = std::string(STRANDELIA_TEST_DATA) + "/yeast/";

std::vector<std::string> FieldsOf(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream split(line);
  for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
  return fields;
}

std::vector<std::vector<std::string>> GeneFeatures() {
  std::ifstream in(kData + "yeast_excerpt.gff3");
  std::vector<std::vector<std::string>> genes;
  for (std::string line; std::getline(in, line);) {
    auto fields = FieldsOf(line);
    if (fields.size() == 9 && fields[2] == "gene") genes.push_back(fields);
  }
  return genes;
}

TEST(YeastMap, OpensWithTheStatisticsOfItsGenes) {
  TempFolder folder;
  const std::string map = folder.Path() + "yeast";
  const CommandResult made = RunImport({"new-map", map, "--fasta", kData + "yeast_excerpt.fa",
                                        "--genes", kData + "yeast_excerpt.gff3"});
  ASSERT_EQ(made.status, 0) << made.err;
  EXPECT_EQ(made.out, map + ": 2 chromosomes, 60000 nt, 28 genes\n");
  EXPECT_EQ(made.err, "");

  const ScriptResult shown = RunScript(map + "/",
                                       "resize 1000 700\ntimer\nchoose genes>genes\n"
                                       "tracks\nquit\n");
  ASSERT_EQ(shown.status, 0) << shown.err;
  EXPECT_EQ(shown.out, "tracks:\ngenes\\genes.posn\n");

  std::map<std::string, std::vector<std::string>> byChromosome;
  for (const auto& gene : GeneFeatures()) byChromosome[gene[0]].push_back(gene[3]);
  ASSERT_EQ(byChromosome["chrI"].size(), 12u);
  ASSERT_EQ(byChromosome["chrII"].size(), 16u);
  EXPECT_EQ(folder.Read("yeast/_stats/stats"),
            "### chrom length #genes bp/gene\r\n" +
                Format("%3d %4s %7d %4d %5d\r\n", 1, "chrI", 30000, 12, 30000 / 12) +
                Format("%3d %4s %7d %4d %5d\r\n", 2, "chrII", 30000, 16, 30000 / 16) + "\r\n");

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
  const CommandResult made = RunImport(
      {"new-map", map, "--fasta", kData + "chrI.fa.gz", "--genes", kData + "chrI.gff3.gz"});
  ASSERT_EQ(made.status, 0) << made.err;
  EXPECT_EQ(made.out, map + ": 1 chromosome, 230208 nt, 117 genes\n");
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
            "range: 143327 147915\nstatus: chrI:143,327-147,915\n"
            "range: 1000 2000\nstatus: chrI:1,000-2,000\n");
}

}  // namespace
}  // namespace strandelia::testing
