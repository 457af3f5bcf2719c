// How each format's coordinates become the map's 1-based inclusive ones, and what each row keeps.
#include <gtest/gtest.h>

#include "base/NumberText.h"
#include "import/AddTrack.h"
#include "import/ImportFixture.h"

namespace strandelia::testing {
namespace {

constexpr const char* kVcfHeader =
    "##fileformat=VCFv4.2\n##contig=<ID=chr1,length=100000>\n"
    "#CHROM\tPOS\tID\tREF\tALT\tQUAL\tFILTER\tINFO\n";

// One input and the single row it must give. track is the track's path below the map. name becomes
// the test's name through the lambda at the end of the instantiation.
struct Case {
  const char* name;
  const char* file;
  std::string input;
  const char* track;
  const char* row;
};

class Conversion : public ImportMap, public ::testing::WithParamInterface<Case> {};

// Rows are compared as a whole list. A second row or a missing row fails just as a wrong field
// does.
TEST_P(Conversion, GivesTheRow) {
  const Case& c = GetParam();
  const CommandResult result = Add(Input(c.file, c.input));
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(RowsOf(Track(c.track)), std::vector<std::string>{c.row});
}

// Traced examples: BED start 9 and end 20 become 10..20. The empty interval 10-10 becomes the site
// 10..10, while 0-0 becomes 1..1. The twelve-column row adds blocks of size 10 at 99+0 and 99+91,
// giving 100-109 and 191-200, then the thick part 99-200 as 100-200. GFF3 takes Name before gene
// before ID. A VCF record spans its REF, so ACG at 100 ends at 102. A BLAST hit whose subject end
// 201 is below its start 300 is turned round to 201..300 with strand -.
INSTANTIATE_TEST_SUITE_P(
    EachFormat, Conversion,
    ::testing::Values(
        Case{"bed_interval", "a.bed", "chr1\t9\t20\tx\n", "bed/a.posn", "chr1\t10\t20\tx"},
        Case{"bed_first_nucleotide", "a.bed", "chr1\t0\t1\n", "bed/a.posn", "chr1\t1\t1"},
        Case{"bed_empty_interval_is_the_site_after", "a.bed", "chr1\t10\t10\n", "bed/a.posn",
             "chr1\t10\t10"},
        Case{"bed_empty_interval_at_the_start", "a.bed", "chr1\t0\t0\n", "bed/a.posn",
             "chr1\t1\t1"},
        Case{"bed_twelve_columns", "a.bed",
             "chr1\t99\t200\tg\t0\t-\t99\t200\t0\t2\t10,10,\t0,91,\n", "bed/a.posn",
             "chr1\t100\t200\tg\t0\t-\t99\t200\t0\t2\t10,10,\t0,91,\t100-109,191-200\t100-200"},
        Case{"bedgraph", "a.bedGraph", "track type=bedGraph\nchr1\t0\t100\t2.5\n",
             "bedgraph/a.graph", "chr1\t1\t100\t2.5"},
        Case{"gff3_name_first", "a.gff3",
             "##gff-version 3\nchr1\tsgd\tgene\t10\t20\t.\t+\t.\tID=g1;gene=PAU8;Name=abc\n",
             "gff3/a.posn", "chr1\t10\t20\t+\tabc\t\t\tg1\t\tgene\tID=g1;gene=PAU8;Name=abc"},
        Case{"gff3_gene_before_id", "a.gff3", "chr1\tsgd\tgene\t10\t20\t.\t+\t.\tID=g1;gene=PAU8\n",
             "gff3/a.posn", "chr1\t10\t20\t+\tPAU8\t\t\tg1\t\tgene\tID=g1;gene=PAU8"},
        Case{"gtf", "a.gtf",
             "chr1\tens\texon\t10\t20\t.\t-\t.\tgene_id \"g1\"; gene_name \"abc\";\n", "gtf/a.posn",
             "chr1\t10\t20\t-\tabc\t10-20\t\tg1\t\tgene\tgene_id \"g1\"; gene_name \"abc\";"},
        Case{"vcf_snp", "a.vcf",
             std::string(kVcfHeader) + "chr1\t100\trs1\tA\tG\t50\tPASS\tDP=14;AF=0.5\n",
             "vcf/a.posn", "chr1\t100\t100\trs1\tA\tG\t50\tPASS\tDP=14;AF=0.5"},
        Case{"vcf_deletion_covers_its_reference", "a.vcf",
             std::string(kVcfHeader) + "chr1\t100\t.\tACG\tA,AC\t.\t.\t.\n", "vcf/a.posn",
             "chr1\t100\t102\t.\tACG\tA,AC\t.\t.\t."},
        Case{"blast_forward_hit", "a.outfmt6",
             "q1\tchr1\t98.5\t100\t1\t0\t1\t100\t201\t300\t1e-50\t180\n", "blast/a.blast",
             "chr1\t201\t300\tq1\t+\t98.5\t1e-50\t180"},
        Case{"blast_reverse_hit", "a.m8", "q1\tchr2\t90\t100\t1\t0\t1\t100\t300\t201\t0.0\t80.5\n",
             "blast/a.blast", "chr2\t201\t300\tq1\t-\t90\t0.0\t80.5"}),
    [](const auto& row) { return std::string(row.param.name); });

// The separator is a comma only around AddTrack. -0.25 is written as -0,25, while 1e-3, which has
// no point, comes out as given. The second row 10-20 becomes 11..20.
TEST_F(ImportMap, ValuesAreWrittenWithTheDecimalSeparatorTheViewerReads) {
  const std::string bedGraph = Input("a.bg", "chr1\t0\t10\t-0.25\nchr1\t10\t20\t1e-3\n");
  SetDecimalSeparator(',');
  AddTrackOptions options;
  options.folder = Map();
  options.file = bedGraph;
  AddTrack(options);
  SetDecimalSeparator('.');
  EXPECT_EQ(RowsOf(Track("bedgraph/a.graph")),
            (std::vector<std::string>{"chr1\t1\t10\t-0,25", "chr1\t11\t20\t1e-3"}));
}

// The colour given by --colour becomes the first header line. ASSERT_GE keeps the two index reads
// below within the lines.
TEST_F(ImportMap, TrackHeadersCarryTheColourAndTheBlastThreshold) {
  ASSERT_EQ(
      Add(Input("a.blast", "q\tchr1\t90\t9\t0\t0\t1\t9\t1\t9\t1e-5\t20\n"), {"--colour", "hit"})
          .status,
      0);
  const auto lines = LinesOf(Track("blast/a.blast"));
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "# hit");
  EXPECT_EQ(lines[1], "# 10");
}

}  // namespace
}  // namespace strandelia::testing
