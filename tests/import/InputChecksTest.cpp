// What the converters take from a line and what they refuse, with the messages that say why.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "import/ImportFixture.h"
#include "import/InputError.h"

namespace strandelia::testing {
namespace {

// A case of one input line: the row it gives, or the message it stops with (after the input's
// path and ":").
struct LineCase {
  // Used as the input file's stem, the --name option and the track file's stem, so it has to be a
  // plain file name.
  const char* name;
  std::string line;
  const char* row;      // empty when the line is refused
  std::string message;  // ":LINE: ..."
};

// Builds on ImportMap's map of chr1 (100,000 nt) and chr2, so a case's lengths are checked against
// those.
class InputChecks : public ImportMap {
 protected:
  // Converts each case as a file of its own, file.EXTENSION with the given text before the line,
  // into the track MENU/NAME.KIND, and checks the row or the message.
  void Check(const std::vector<LineCase>& cases, const std::string& extension,
             const std::string& before, const std::string& track) {
    for (const LineCase& c : cases) {
      SCOPED_TRACE(c.name);
      // Each case gets its own input file and track, so a refused case cannot leave anything in
      // another case's track.
      const std::string name = std::string(c.name) + "." + extension;
      const std::string input = Input(name, before + c.line + "\n");
      const CommandResult result = Add(input, {"--name", c.name});
      const std::string written = track + "/" + c.name + "." + KindOf(track);
      // An empty row marks a refusal: the error is the command prefix, the input's path and the
      // case's message, and the command ends with status 1.
      if (std::string(c.row).empty()) {
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, "strandelia add-track: " + input + c.message + "\n");
        // A refused line must leave no track file at all, not even a partial one.
        EXPECT_FALSE(folder.Exists("map/" + written));
        continue;
      }
      ASSERT_EQ(result.status, 0) << result.err;
      // RowsOf skips lines starting with '#', so only the converted data row is compared.
      EXPECT_EQ(RowsOf(Track(written)), std::vector<std::string>{c.row});
    }
  }

 private:
  // The menu folder decides the file kind: blast gives .blast, bedgraph gives .graph, any other
  // menu (vcf here) gives .posn.
  static std::string KindOf(const std::string& menu) {
    if (menu == "blast") return "blast";
    return menu == "bedgraph" ? "graph" : "posn";
  }
};

TEST_F(InputChecks, TrackAndBrowserLinesAreTheWordsAloneOrBeforeABlank) {
  // Makes trackA and browserB chromosome names. A line that starts with one of them is a data row,
  // while "track" or "browser" alone or before a blank is a header line and is dropped.
  folder.Write("map/_data/chromosomes", "chr1=100\r\ntrackA=100\r\nbrowserB=100\r\n");
  // The start is 0-based, and it is written one higher: start 0 becomes 1, trackA's 0 becomes 1,
  // and browserB's 3 becomes 4.
  const std::string row = "chr1\t0\t5\t1\n";
  struct Case {
    const char* name;
    const char* header;  // before the row on chr1; its own line is a row when it is one
    const char* rows;    // the rows written, ";" between them
  };
  const Case cases[] = {
      {"track_line", "track type=bedGraph name=a", "chr1\t1\t5\t1"},
      {"track_with_a_tab", "track\tname=a", "chr1\t1\t5\t1"},
      {"track_alone", "track", "chr1\t1\t5\t1"},
      {"browser_line", "browser position chr1:1-10", "chr1\t1\t5\t1"},
      {"chromosome_trackA", "trackA\t0\t9\t2", "trackA\t1\t9\t2;chr1\t1\t5\t1"},
      {"chromosome_browserB", "browserB\t3\t9\t2", "browserB\t4\t9\t2;chr1\t1\t5\t1"},
  };
  for (const char* extension : {"bed", "bedgraph"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(extension) + " " + c.name);
      const std::string input =
          Input(std::string(c.name) + "." + extension, std::string(c.header) + "\n" + row);
      const CommandResult result = Add(input);
      ASSERT_EQ(result.status, 0) << result.err;
      std::vector<std::string> expected;
      for (std::string_view rows = c.rows; !rows.empty();) {
        // The last piece has no ';', so find gives npos and min cuts the piece at the end of the
        // text.
        const size_t end = std::min(rows.find(';'), rows.size());
        expected.emplace_back(rows.substr(0, end));
        rows.remove_prefix(std::min(end + 1, rows.size()));
      }
      const std::string track = std::string(extension) == "bed"
                                    ? "bed/" + std::string(c.name) + ".posn"
                                    : "bedgraph/" + std::string(c.name) + ".graph";
      EXPECT_EQ(RowsOf(Track(track)), expected);
    }
  }
}

// A 12-column tabular BLAST line: query q against chr1 with 9 matches at 1-9 on both sequences.
// Only identity, e-value and bit score vary.
std::string BlastLine(const std::string& identity, const std::string& evalue,
                      const std::string& bits) {
  return "q\tchr1\t" + identity + "\t9\t0\t0\t1\t9\t1\t9\t" + evalue + "\t" + bits;
}

TEST_F(InputChecks, BlastValuesAreNumbersAndEValuesAreNotNegative) {
  // 39 digits and then two 2-byte characters. The 40-byte limit falls inside the first character,
  // so the message shows the 39 digits and "...".
  const std::string longText = std::string(39, '1') + "\xC3\xA9\xC3\xA9";
  // A value that overflows a double (1e400) is refused like inf and nan. Values that underflow to
  // zero or below the normal range are taken and written as the text given.
  Check(
      {
          {"evalue_inf", BlastLine("90", "inf", "20"), "",
           ":1: the e-value \"inf\" is not a number"},
          {"evalue_minus_inf", BlastLine("90", "-inf", "20"), "",
           ":1: the e-value \"-inf\" is not a number"},
          {"evalue_nan", BlastLine("90", "nan", "20"), "",
           ":1: the e-value \"nan\" is not a number"},
          {"evalue_too_large", BlastLine("90", "1e400", "20"), "",
           ":1: the e-value \"1e400\" is not a number"},
          {"evalue_negative", BlastLine("90", "-1e-5", "20"), "",
           ":1: the e-value \"-1e-5\" is not 0 or more"},
          {"evalue_cut_between_characters", BlastLine("90", longText, "20"), "",
           ":1: the e-value \"" + std::string(39, '1') + "...\" is not a number"},
          {"identity", BlastLine("high", "1e-5", "20"), "",
           ":1: the identity \"high\" is not a number"},
          {"identity_nan", BlastLine("nan", "1e-5", "20"), "",
           ":1: the identity \"nan\" is not a number"},
          {"bit_score", BlastLine("90", "1e-5", "many"), "",
           ":1: the bit score \"many\" is not a number"},
          {"bit_score_inf", BlastLine("90", "1e-5", "inf"), "",
           ":1: the bit score \"inf\" is not a number"},
          {"evalue_underflowing", BlastLine("90", "1e-400", "20"),
           "chr1\t1\t9\tq\t+\t90\t1e-400\t20", ""},
          {"evalue_far_underflowing", BlastLine("90", "0.001e-99999999999999999999", "20"),
           "chr1\t1\t9\tq\t+\t90\t0.001e-99999999999999999999\t20", ""},
          {"evalue_subnormal", BlastLine("90", "2.5e-310", "20"),
           "chr1\t1\t9\tq\t+\t90\t2.5e-310\t20", ""},
          {"evalue_zero", BlastLine("99.5", "0.0", "1e3"), "chr1\t1\t9\tq\t+\t99.5\t0.0\t1e3", ""},
      },
      "blast", "", "blast");
}

TEST_F(InputChecks, AVcfEndLiesFromThePositionToTheEndOfTheChromosome) {
  const std::string header =
      "##fileformat=VCFv4.2\n##contig=<ID=chr1,length=100000>\n"
      "##INFO=<ID=END,Number=1,Type=Integer,Description=\"End\">\n"
      "#CHROM\tPOS\tID\tREF\tALT\tQUAL\tFILTER\tINFO\n";
  const auto record = [](const std::string& info) {
    return "chr1\t100\tv\tA\t<DEL>\t.\t.\t" + info;
  };
  // END must be an integer from POS (100) to 2147483647, or it is refused with that range. One in
  // the range but past the contig's length gets its own message. Without END, as with BLEND=5, the
  // row ends at POS.
  Check(
      {
          {"end_beyond_every_map", record("END=3000000000"), "",
           ":5: the END \"3000000000\" is not a position from the record's 100 to 2147483647"},
          {"end_before_the_position", record("END=99"), "",
           ":5: the END \"99\" is not a position from the record's 100 to 2147483647"},
          {"end_no_number", record("DP=4;END=ten"), "",
           ":5: the END \"ten\" is not a position from the record's 100 to 2147483647"},
          {"end_beyond_the_chromosome", record("END=100001"), "",
           ":5: the END 100001 is beyond the end of chr1, which the header makes 100000 nt long"},
          {"end_at_the_position", record("END=100"), "chr1\t100\t100\tv\tA\t<DEL>\t.\t.\tEND=100",
           ""},
          {"end_further", record("DP=4;END=250"), "chr1\t100\t250\tv\tA\t<DEL>\t.\t.\tDP=4;END=250",
           ""},
          {"end_at_the_chromosome_end", record("END=100000"),
           "chr1\t100\t100000\tv\tA\t<DEL>\t.\t.\tEND=100000", ""},
          {"other_key_ending_in_end", record("BLEND=5"),
           "chr1\t100\t100\tv\tA\t<DEL>\t.\t.\tBLEND=5", ""},
      },
      "vcf", header, "vcf");
}

TEST_F(ImportMap, ARelativePathThatReadsAsAUrlNamesALocalFile) {
  // htslib would read "data:,x.vcf" as a data URL holding the text "x.vcf".
  Input("data:,x.vcf",
        "##fileformat=VCFv4.2\n#CHROM\tPOS\tID\tREF\tALT\tQUAL\tFILTER\tINFO\n"
        "chr1\t5\tv\tA\tG\t.\t.\t.\n");
  const std::filesystem::path was = std::filesystem::current_path();
  // The path is given relative to the input folder, so the name reaches the importer exactly as
  // written.
  std::filesystem::current_path(folder.Path() + "in");
  const CommandResult result = Add("data:,x.vcf");
  // Restored before the ASSERT, which returns early on failure and would leave the process in the
  // temporary folder.
  std::filesystem::current_path(was);
  ASSERT_EQ(result.status, 0) << result.err;
  // The track is named after the file name without its extension, so "data:,x" becomes a .posn
  // file in the vcf menu.
  EXPECT_EQ(RowsOf(Track("vcf/data:,x.posn")),
            std::vector<std::string>{"chr1\t5\t5\tv\tA\tG\t.\t.\t."});
}

// Quoted wraps a text in double quotes and keeps at most 40 bytes. It cuts only between characters
// and adds "..." when it cuts: 38 a's plus a 2-byte character is exactly 40 and stays whole, while
// 39 a's plus one is cut after the a's. A byte that starts no character counts as one byte by
// itself.
TEST(Quoted, CutsALongTextBetweenTwoCharacters) {
  struct Case {
    const char* name;
    std::string text;
    std::string quoted;
  };
  const std::string a38(38, 'a');
  const std::string a39(39, 'a');
  const std::string a40(40, 'a');
  const Case cases[] = {
      {"short", "abc", "\"abc\""},
      {"forty bytes whole", a38 + "\xC3\xA9", "\"" + a38 + "\xC3\xA9\""},
      {"two-byte character across the cut", a39 + "\xC3\xA9", "\"" + a39 + "...\""},
      {"three-byte character across the cut", a38 + "\xE2\x82\xAC", "\"" + a38 + "...\""},
      {"four-byte character across the cut", a38 + "\xF0\x9F\x98\x80", "\"" + a38 + "...\""},
      {"character ending at the cut", a38 + "\xC3\xA9z", "\"" + a38 + "\xC3\xA9...\""},
      {"cut after forty ASCII bytes", a40 + "b", "\"" + a40 + "...\""},
      {"bytes of no character count alone", a39 + "\xFF\xFF", "\"" + a39 + "\xFF...\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Quoted(c.text), c.quoted);
  }
}

}  // namespace
}  // namespace strandelia::testing
