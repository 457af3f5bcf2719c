// A malformed line stops the conversion with FILE:LINE: what is wrong, and no track is written.
#include <gtest/gtest.h>

#include "import/ImportFixture.h"

namespace strandelia::testing {
namespace {

// One malformed input per row: file names the input written for the test, and its extension picks
// the format (for example "a.txt" gives the unknown-format message); input is that file's whole
// text; options are added to the add-track command line.
struct Case {
  // Also the name of the test instance, through the lambda at the end of INSTANTIATE_TEST_SUITE_P,
  // so each row's name must be unique and hold only letters, digits and underscores, as gtest
  // requires.
  const char* name;
  const char* file;
  std::string input;
  std::vector<std::string> options;
  // After "strandelia add-track: "; a leading ":" follows the input's path, and "IN" stands for it.
  const char* message;
};

// ImportMap supplies the map folder and the Add, Input, Track and folder helpers;
// WithParamInterface hands each Case of EachFormat to the one TEST_P below.
class ConversionError : public ImportMap, public ::testing::WithParamInterface<Case> {};

// Every row must fail the same way: exit status 1, the expected message on standard error, nothing
// on standard output, the chromosome list untouched and no menu folder created.
TEST_P(ConversionError, StopsWithTheLineAndWritesNothing) {
  const Case& c = GetParam();
  const std::string file = Input(c.file, c.input);
  const CommandResult result = Add(file, c.options);
  EXPECT_EQ(result.status, 1);
  // The message is expanded in two ways before comparing: ":1: the start..." becomes "<path>:1:
  // the start...", and in "Cannot read \"IN\"" the two letters after the opening quote are
  // replaced by the path, keeping both quotes. Only the first "IN" is replaced.
  std::string expected = c.message;
  if (expected.starts_with(":")) expected = file + expected;
  if (const size_t in = expected.find("\"IN\""); in != std::string::npos) {
    expected.replace(in + 1, 2, file);
  }
  EXPECT_EQ(result.err, "strandelia add-track: " + expected + "\n");
  EXPECT_EQ(result.out, "");
  // The fixture's map holds chr1 of 100,000 nt and chr2 of 50,000, with CRLF line ends; the
  // past-the-end cases rely on these lengths, such as 50001 exceeding chr2's 50000.
  EXPECT_EQ(folder.Read("map/_data/chromosomes"), "chr1=100000\r\nchr2=50000\r\n");
  // Each menu folder a conversion could create, including "m", which the
  // menu_hidden_from_the_viewer case names with --menu m/_old; none may exist after the refusal.
  for (const char* menu : {"bed", "bedgraph", "gff3", "gtf", "vcf", "blast", "bigwig", "m"}) {
    EXPECT_FALSE(folder.Exists(std::string("map/") + menu)) << menu;
  }
}

constexpr const char* kGood = "chr1\t0\t10\n";
constexpr const char* kVcfHeader =
    "##fileformat=VCFv4.2\n#CHROM\tPOS\tID\tREF\tALT\tQUAL\tFILTER\tINFO\n";

// Names come from Case::name, so a failing row shows as
// EachFormat/ConversionError.StopsWithTheLineAndWritesNothing/<name>.
INSTANTIATE_TEST_SUITE_P(
    EachFormat, ConversionError,
    ::testing::Values(
        Case{"bed_two_fields",
             "a.bed",
             "chr1\t5\n",
             {},
             ":1: a BED line needs at least 3 TAB-separated fields, not 2"},
        Case{"bed_start_not_a_number",
             "a.bed",
             "# note\nchr1\tfive\t10\n",
             {},
             ":2: the start \"five\" is not a whole number"},
        Case{"bed_negative_start",
             "a.bed",
             "chr1\t-1\t10\n",
             {},
             ":1: the start \"-1\" is not a whole number"},
        Case{"bed_end_before_start",
             "a.bed",
             std::string(kGood) + "chr1\t10\t5\n",
             {},
             ":2: the end 5 is before the start 10"},
        Case{"bed_beyond_the_last_position",
             "a.bed",
             "chr1\t0\t2147483648\n",
             {},
             ":1: the end 2147483648 is beyond 2147483647, the last position a map can hold"},
        Case{"bed_strand",
             "a.bed",
             "chr1\t0\t10\tn\t0\tforward\n",
             {},
             ":1: the strand \"forward\" is not +, - or ."},
        Case{"bed_item_rgb",
             "a.bed",
             "chr1\t0\t10\tn\t0\t+\t0\t10\t255,0\n",
             {},
             ":1: the itemRgb \"255,0\" is not three numbers from 0 to 255 separated by commas"},
        Case{"bedgraph_value",
             "a.bedgraph",
             "chr1\t0\t10\t1\nchr1\t10\t20\tnan\n",
             {},
             ":2: the value \"nan\" is not a number"},
        Case{"bedgraph_value_with_two_signs",
             "a.bedgraph",
             "chr1\t0\t10\t+-2\n",
             {},
             ":1: the value \"+-2\" is not a number"},
        Case{"bedgraph_fields",
             "a.bedgraph",
             "chr1\t0\t10\n",
             {},
             ":1: a bedGraph line needs 4 TAB-separated fields, not 3"},
        Case{"gff3_fields",
             "a.gff3",
             "##gff-version 3\nchr1\ts\tgene\t1\t10\t.\t+\t.\n",
             {},
             ":2: a GFF3 line needs 9 TAB-separated fields, not 8"},
        Case{"gff3_start_zero",
             "a.gff3",
             "chr1\ts\tgene\t0\t10\t.\t+\t.\tID=a\n",
             {},
             ":1: the start 0 is before the first nucleotide, which is 1"},
        Case{"gtf_end_before_start",
             "a.gtf",
             "chr1\ts\texon\t10\t9\t.\t+\t.\tgene_id \"a\";\n",
             {},
             ":1: the end 9 is before the start 10"},
        Case{"vcf_position",
             "a.vcf",
             std::string(kVcfHeader) + "chr1\tten\t.\tA\tG\t.\t.\t.\n",
             {},
             ":3: the position \"ten\" is not a position from 1 to 2147483647"},
        Case{"vcf_columns",
             "a.vcf",
             std::string(kVcfHeader) + "chr1\t10\t.\tA\n",
             {},
             ":3: a VCF line needs at least 8 TAB-separated fields, not 4"},
        Case{"blast_columns",
             "a.blast",
             "q\tchr1\t90\t9\t0\t0\t1\t9\t1\t9\t1e-5\n",
             {},
             ":1: a BLAST tabular line (-outfmt 6) needs 12 TAB-separated fields, not 11"},
        Case{"blast_evalue",
             "a.blast",
             "q\tchr1\t90\t9\t0\t0\t1\t9\t1\t9\tsmall\t20\n",
             {},
             ":1: the e-value \"small\" is not a number"},
        // A row past its chromosome's end says the file belongs to another assembly.
        Case{"bed_past_the_chromosome_end",
             "a.bed",
             std::string(kGood) + "chr2\t49990\t50001\n",
             {},
             ":2: the row ends at 50001, past the end of chr2 (50000 nt)"},
        Case{"bedgraph_past_the_chromosome_end",
             "a.bedgraph",
             "chr1\t99990\t100001\t1\n",
             {},
             ":1: the row ends at 100001, past the end of chr1 (100000 nt)"},
        Case{"gff3_past_the_chromosome_end",
             "a.gff3",
             "CHR2\ts\tgene\t50001\t50001\t.\t+\t.\tID=a\n",
             {},
             ":1: the feature ends at 50001, past the end of CHR2 (50000 nt)"},
        Case{"vcf_past_the_chromosome_end",
             "a.vcf",
             std::string(kVcfHeader) + "chr2\t50000\t.\tAC\tG\t.\t.\t.\n",
             {},
             ":3: the record ends at 50001, past the end of chr2 (50000 nt)"},
        Case{"blast_past_the_chromosome_end",
             "a.blast",
             "q\tchr2\t90\t9\t0\t0\t1\t9\t50002\t49990\t1e-5\t20\n",
             {},
             ":1: the hit ends at 50002, past the end of chr2 (50000 nt)"},
        Case{"bigwig_that_is_not",
             "a.bw",
             "chr1\t0\t10\t1\n",
             {},
             "Cannot read \"IN\" as a bigWig file"},
        Case{
            "unknown_format",
            "a.txt",
            kGood,
            {},
            "cannot tell the format of \"IN\" from its name: it should end in .bed, .gff3, "
            ".gff, .gtf, .bedgraph, .bdg, .bg, .bw, .bigwig, .bb, .bigbed, .vcf, .blast, .outfmt6, "
            ".m8, .bam or .cram (with .gz when compressed), or be a track file (.posn, .blast, "
            ".freq, .expr, .graph)"},
        Case{"kind_the_format_cannot_become",
             "a.bedgraph",
             "chr1\t0\t10\t1\n",
             {"--kind", "posn"},
             "a bedGraph file becomes a graph track, not posn"},
        Case{"kind_unknown",
             "a.bed",
             kGood,
             {"--kind", "dots"},
             "the kind \"dots\" is not one of posn, blast, freq, expr or graph"},
        Case{"colour_unknown",
             "a.bed",
             kGood,
             {"--colour", "reddish"},
             "the colour \"reddish\" is not a colour name such as red, a colour #rrggbb, a "
             "colour identifier such as clRed, an alias of _data/colors or a colour number "
             "$00BBGGRR"},
        Case{"menu_hidden_from_the_viewer",
             "a.bed",
             kGood,
             {"--menu", "m/_old"},
             "the menu folder \"_old\" cannot appear in the map's menu: it must not be empty, "
             "start with \".\" or \"_\", or hold \"/\", \"\\\" or \"&\""}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(ImportMap, AFailedConversionLeavesTheEarlierTrackAsItWas) {
  ASSERT_EQ(Add(Input("a.bed", kGood)).status, 0);
  const std::string before = Track("bed/a.posn");
  ASSERT_EQ(Add(Input("a.bed", std::string(kGood) + "chr1\tx\t1\n")).status, 1);
  EXPECT_EQ(Track("bed/a.posn"), before);
}

// The map folder given is "in", which has no _data/chromosomes, so add-track refuses it before
// reading the input and names the missing file in the error.
TEST_F(ImportMap, AFolderWithoutAMapIsRefused) {
  const CommandResult result =
      RunImport({"add-track", folder.Path() + "in", Input("a.bed", kGood)});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "strandelia add-track: \"" + folder.Path() +
                            "in\" holds no map: _data/chromosomes is missing\n");
}

}  // namespace
}  // namespace strandelia::testing
