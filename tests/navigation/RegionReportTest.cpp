/*
 * Checks the region report that a drag over the map produces: which chromosome bands the drag's
 * rows select, which nucleotides its columns select, and which rows of each chosen track are
 * listed. Each track's rows come under a heading of kind, path, colour and, for blast, a
 * threshold, and each listed row is prefixed by its id and its signed length. Scripted runs drive
 * the whole map through drags and report commands. Direct calls to AddTrackReport check that
 * reading a track file and reusing the rows the map already parsed give the same text byte for
 * byte.
 */
#include "navigation/RegionReport.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "genome/ChromosomeTable.h"
#include "support/BatchScript.h"
#include "support/TestSupport.h"
#include "system/LineList.h"
#include "tracks/Colours.h"
#include "tracks/TrackKinds.h"
#include "tracks/TrackParser.h"

namespace strandelia {
namespace {

using testing::CrLf;
using testing::RunScript;
using testing::TempFolder;

// Only the drag's rows matter here. A drag whose ends sit exactly on band boundaries, as 40..60,
// selects nothing, and 41..59 selects c2 alone. A drag reaching from above the first band to below
// the last selects all three.
TEST(RegionReport, BandsAreSelectedWhenAnEdgeLiesStrictlyInside) {
  ChromosomeLookup ids;
  ids.ids = {"", "c1", "c2", "c3"};
  // One row per band: c1 covers 20..39, c2 40..59, c3 60..79.
  struct Case {
    int y1;
    int y2;
    const char* selected;
  } cases[] = {
      {40, 60, " "},          {40, 40, " "},    {41, 59, " c2 "}, {39, 61, " c1 c2 c3 "},
      {25, 75, " c1 c2 c3 "}, {50, 50, " c2 "}, {0, 0, " "},      {-100, 500, " c1 c2 c3 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.y1) + ".." + std::to_string(c.y2));
    // The selection comes back as a leading blank followed by each id and a blank, or a lone blank
    // when nothing is selected.
    EXPECT_EQ(SelectedIds(c.y1, c.y2, MapLayout(0, 1, 20), ids), c.selected);
  }
  // Two rows per band: c1 covers 20..59, c2 60..99, c3 100..139.
  EXPECT_EQ(SelectedIds(61, 99, MapLayout(0, 2, 20), ids), " c2 ");
  // 59 is c1's last row and 101 is in c3, so c2 between them is taken too.
  EXPECT_EQ(SelectedIds(59, 101, MapLayout(0, 2, 20), ids), " c1 c2 c3 ");
}

// Runs scripts against a map of chr1, chr11 and chr2. chr11 shares chr1's prefix, so a row on
// chr11 shows whether ids are matched whole.
class Report : public testing::ScriptedMap {
 protected:
  void SetUp() override { WriteGenome("chr1=99999\r\nchr11=99999\r\nchr2=50000\r\n"); }
};

// Columns 100 to 200 at 100 nt a column select nucleotides 10001 to 20100.
TEST_F(Report, ListsTheRowsOfEveryTrackThatReachIntoTheRange) {
  // Each listed row gets its length after the id, computed as stop minus start plus one:
  // 30000-5000+1 = 25001, and the reversed row gives 17000-18000+1 = -999. The start x counts as
  // 0, giving 15001. CHR1 is matched to chr1 regardless of case. The short row, the blank line,
  // the late header and the rows on chr11 and chr2 are left out, as are before and after, each one
  // nucleotide outside.
  folder.Write("t/a.posn",
               CrLf({"# clRed #", "#second", "chr1\t10001\t20100\t+\texact",
                     "chr1\t5000\t30000\t+\tspanning", "", "CHR1\t15000\t15100\t-\tinside",
                     "chr1\t1\t10001\t+\tendsAtFirst", "chr1\t20100\t25000\t+\tstartsAtLast",
                     "chr1\t1\t10000\t+\tbefore", "chr1\t20101\t25000\t+\tafter",
                     "chr11\t15000\t15100\t+\tlonger id", "chr2\t15000\t15100\t+\tother",
                     "chr1\t18000\t17000\t+\treversed", "chr1\t15000", "#late header",
                     "chr1\tx\t15000\t+\tnot a number"}));
  // With no threshold line, b's heading shows < 10 and still lists both the row with E-value 50
  // and the row without one. In c, # e-5 shows as < 1E-5, and only rows at or below it are kept,
  // dropping 1e-4 and the row with no E-value.
  folder.Write("t/b.blast",
               CrLf({"#clGreen", "chr1\t15000\t15001\tq\t1\t1\t50", "chr1\t15000\t15001\tq"}));
  folder.Write("t/c.blast",
               CrLf({"#clBlue", "# e-5", "chr1\t15000\t15001\tq\t1\t1\t1e-6",
                     "chr1\t16000\t16001\tq\t1\t1\t1e-5", "chr1\t17000\t17001\tq\t1\t1\t1e-4",
                     "chr1\t18000\t18001\tq\t1\t1"}));
  // A track with only a header still gets its heading and a blank line in the report.
  folder.Write("t/d.freq", CrLf({"#clSilver\t5\tclRed"}));
  // One row per track: four tracks make chr1's band rows 20..99.
  EXPECT_EQ(
      Run("choose t>a\nchoose t>b\nchoose t>c\nchoose t>d\ndrag 100 30 200 30 -\nreport\nclose\n"),
      "report:\n"
      "Selected chromosomes:  chr1 \n"
      "Selected nucleotides: 10001 - 20100\n"
      "posn\tt\\a\tclRed\n"
      "chr1\t10100\t10001\t20100\t+\texact\n"
      "chr1\t25001\t5000\t30000\t+\tspanning\n"
      "CHR1\t101\t15000\t15100\t-\tinside\n"
      "chr1\t10001\t1\t10001\t+\tendsAtFirst\n"
      "chr1\t4901\t20100\t25000\t+\tstartsAtLast\n"
      "chr1\t-999\t18000\t17000\t+\treversed\n"
      "chr1\t15001\tx\t15000\t+\tnot a number\n"
      "\n"
      "blast\tt\\b\tclGreen\t< 10\n"
      "chr1\t2\t15000\t15001\tq\t1\t1\t50\n"
      "chr1\t2\t15000\t15001\tq\n"
      "\n"
      "blast\tt\\c\tclBlue\t< 1E-5\n"
      "chr1\t2\t15000\t15001\tq\t1\t1\t1e-6\n"
      "chr1\t2\t16000\t16001\tq\t1\t1\t1e-5\n"
      "\n"
      "freq\tt\\d\n"
      "\n");
}

// A click selects every nucleotide of its column: a hundred at 100 nt a column, one at one.
TEST_F(Report, AClickSelectsTheNucleotidesOfItsColumn) {
  // At 100 nt a column, column 10 covers 1001..1100. Rows overlapping it are listed, around and
  // startsThere included, while snpBefore at 1000 and next at 1101 are not.
  folder.Write("t/a.posn", CrLf({"chr2\t1000\t1002\t+\taround", "chr2\t1001\t1005\t+\tstartsThere",
                                 "chr2\t1050\t1050\t+\tsnp", "chr2\t1100\t1100\t+\tsnpAtLast",
                                 "chr2\t1101\t1101\t+\tnext", "chr2\t1000\t1000\t+\tsnpBefore"}));
  const struct {
    const char* name;
    const char* script;
    const char* report;
  } cases[] = {
      {"100 nt a column", "drag 10 70 10 70 -\n",
       "Selected nucleotides: 1001 - 1100\nposn\tt\\a\t\n"
       "chr2\t3\t1000\t1002\t+\taround\nchr2\t5\t1001\t1005\t+\tstartsThere\n"
       "chr2\t1\t1050\t1050\t+\tsnp\nchr2\t1\t1100\t1100\t+\tsnpAtLast\n\n"},
      {"one nt a column", "zoom 1001 2001\ndrag 49 70 49 70 -\n",
       "Selected nucleotides: 1050 - 1050\nposn\tt\\a\t\nchr2\t1\t1050\t1050\t+\tsnp\n\n"},
  };
  // After zoom 1001 2001 each column is one nucleotide, so column 49 is 1001+49 = 1050 and only
  // snp is listed.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // With no colour header, the heading's colour field is empty, hence its trailing TAB.
    EXPECT_EQ(Run(std::string("choose t>a\n") + c.script + "report\nclose\n"),
              "report:\nSelected chromosomes:  chr2 \n" + std::string(c.report));
  }
}

TEST_F(Report, WithoutTracksTheReportHasItsTwoLinesAndZoomInZooms) {
  // A negative column is taken as the first, so the drag starts at 1, and column 300 ends at
  // 30100; rows 30..70 reach all three chromosomes. Zoom In then widens 30,100 nucleotides to 31
  // whole columns of 1000, which is 31000. Since the range cannot start below 1, all the extra
  // goes to the right.
  EXPECT_EQ(Run("drag -20 30 300 70 -\nreport\nlabels\nzoom-in\nrange\nhistory\n"),
            "report:\nSelected chromosomes:  chr1 chr11 chr2 \nSelected nucleotides: 1 - 30100\n"
            "labNts: Nucleotides: 1 - 30100\nlabChroms: Chromosomes:  chr1 chr11 chr2 \n"
            "range: 1 31000\nhistory:\n1\t31000\n")
      << "Zoom In shows the region on whole pixels";
}

TEST_F(Report, ATrackFileThatCannotBeOpenedStopsTheReport) {
  folder.MakeFolder("t/a.posn");  // a folder named like a track
  const std::string path = folder.Path() + "t/a.posn";
  // Opening the folder as a track gives two boxes, not found and then a directory, after which the
  // script goes on with the range still 1..100000.
  EXPECT_EQ(Run("choose t>a\ndrag 100 30 200 30 -\nrange\n"),
            "box none Strandelia: File not found: \"" + path +
                "\"\nbox error Strandelia: Cannot open file \"" + path +
                "\". Is a directory.\nrange: 1 100000\n");
}

// A byte that is not UTF-8 far into the file, after rows already listed, makes the whole block
// Windows-1252, listed once.
TEST_F(Report, ATrackFoundNotToBeUtf8LateIsListedOnceAsWindows1252) {
  std::string text = "#clRed\r\nchr1\t15000\t15100\t+\tfirst\r\n";
  // The filler rows lie on chr2, outside the selection, so only the first and the last rows are
  // listed.
  for (int i = 0; i < 60000; ++i) text += "chr2\t1000\t1100\t+\tfiller row\r\n";
  text += "chr1\t16000\t16100\t+\tcaf\xE9\r\n";
  folder.Write("t/a.posn", text);
  EXPECT_EQ(Run("choose t>a\ndrag 100 30 200 30 -\nreport\nclose\n"),
            "report:\nSelected chromosomes:  chr1 \nSelected nucleotides: 10001 - 20100\n"
            "posn\tt\\a\tclRed\n"
            "chr1\t101\t15000\t15100\t+\tfirst\n"
            "chr1\t101\t16000\t16100\t+\tcaf\xC3\xA9\n\n");
}

TEST_F(Report, AnUnknownDialogCommandStopsTheScript) {
  const auto result =
      RunScript(folder.Path(), "resize 1000 700\ntimer\ndrag 100 30 200 30 -\nrange\n");
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err, "strandelia: script line 4: range: unknown command\n");
}

// A drag from the first column to the last of a 1000-column map showing 1,000,001 to 2,000,000
// (1000 nt a column) selects all of it: the readout while dragging, the report, the saved DNA and
// Zoom In.
TEST(WholeMapReport, ADragAcrossTheMapSelectsEveryNucleotideItShows) {
  // Builds a 3,000,000-nucleotide chr1 of repeated ACGT, written in FASTA lines of 60, with an
  // empty _seqs folder to hold the saved selection.
  TempFolder folder;
  folder.Write("_data/chromosomes", "chr1=3000000\r\n");
  folder.Write("_data/colors", "");
  std::string bases;
  for (int i = 0; i < 3000000 / 4; ++i) bases += "ACGT";
  // The selection's ends, marked.
  bases[1000000] = 'N';
  bases[1999999] = 'N';
  std::string fasta = ">chr1\n";
  for (size_t p = 0; p < bases.size(); p += 60) fasta += bases.substr(p, 60) + "\n";
  folder.Write("_data/chr1.fasta", fasta);
  folder.MakeFolder("_seqs");
  folder.Write("t/a.posn",
               CrLf({"chr1\t999001\t1000000\t+\tbefore", "chr1\t1000000\t1000001\t+\tfirst",
                     "chr1\t1999001\t1999500\t+\tlastColumn", "chr1\t2000000\t2000000\t+\tlast",
                     "chr1\t2000001\t2001000\t+\tafter"}));
  // At 1000 nt a column, column 0 covers 1000001..1001000 and column 999 covers 1999001..2000000.
  // The rows before and after, each one nucleotide outside, are therefore not listed.
  const auto result = RunScript(folder.Path(),
                                "resize 1000 700\ntimer\nchoose t>a\nzoom 1000001 2000000\n"
                                "press 0 30 left left\nmove 999 30 left\nstatus\n"
                                "release 999 30 left -\nreport\nsave-seqs\nzoom-in\nrange\n");
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out,
            "status: nt=1000001-2000000\n"
            "report:\nSelected chromosomes:  chr1 \nSelected nucleotides: 1000001 - 2000000\n"
            "posn\tt\\a\t\n"
            "chr1\t2\t1000000\t1000001\t+\tfirst\n"
            "chr1\t500\t1999001\t1999500\t+\tlastColumn\n"
            "chr1\t1\t2000000\t2000000\t+\tlast\n\n"
            "box information Information: chr1_1000001-2000000.fasta file saved in _seqs folder\n"
            "range: 1000001 2000000\n");
  const std::string saved = folder.Read("_seqs/chr1_1000001-2000000.fasta");
  const std::string header = ">chr1  -> Selected Nucleotides: 1000001 - 2000000 (1000000 nts)\r\n";
  EXPECT_EQ(saved.substr(0, header.size()), header);
  // 1,000,000 nucleotides at 80 a line make 12,500 lines, each ended by CR LF.
  EXPECT_EQ(saved.size(), header.size() + 1000000 + 12500 * 2) << "12,500 lines of 80";
  EXPECT_EQ(saved.substr(header.size(), 4), "NCGT") << "from nucleotide 1,000,001";
  EXPECT_EQ(saved.substr(saved.size() - 4), "GN\r\n") << "to nucleotide 2,000,000";
}

// Chromosomes chr1, CHR1 and chr2 of 100,000 nucleotides each.
ChromosomeLookup ThreeChromosomes() {
  // chr1 and CHR1 are distinct entries differing only in case. Index 0 is left empty, and numbers
  // maps each id to its index, 1 to 3.
  ChromosomeLookup chromosomes;
  chromosomes.ids = {"", "chr1", "CHR1", "chr2"};
  chromosomes.lengths = {0, 100000, 100000, 100000};
  for (int n = 1; n <= 3; ++n) chromosomes.numbers.Add(chromosomes.ids[static_cast<size_t>(n)], n);
  return chromosomes;
}

// Colours by their names alone.
ColourResolver NoColourAliases() {
  LineList aliases;
  ColourResolver colours;
  colours.Load(aliases);
  return colours;
}

// Every kind lists the rows that meet first..last, at either end or exactly, whichever way round
// their positions are written, and none that stop one nucleotide short of it; read from the file
// and from the rows the map parsed alike.
TEST(RegionReport, RowsMeetingTheRangeAtItsEndsAreListedInEveryKind) {
  // Lengths are stop minus start plus one, taken in the row's own order, so the reversed row gives
  // 10001-20100+1 = -10098. The heading is the kind, the path relative to the folder with a
  // backslash and no extension, then the colour; for blast the threshold follows, so #1e-3 shows
  // as < 0.001.
  const ChromosomeLookup chromosomes = ThreeChromosomes();
  const ColourResolver colours = NoColourAliases();
  TempFolder folder;
  const struct {
    const char* start;
    const char* stop;
    const char* length;  // empty when the row is not listed
  } rows[] = {
      {"10001", "20100", "10100"}, {"20100", "10001", "-10098"}, {"1", "10001", "10001"},
      {"20100", "25000", "4901"},  {"25000", "20100", "-4899"},  {"20100", "20100", "1"},
      {"10001", "10001", "1"},     {"1", "10000", ""},           {"10000", "1", ""},
      {"20101", "25000", ""},      {"25000", "20101", ""},
  };
  const struct {
    const char* file;
    const char* head;  // the file's header lines
    const char* tail;  // what follows a row's stop
    const char* heading;
  } kinds[] = {
      {"a.posn", "#clRed\n", "\t+\tname", "posn\t\\a\tclRed"},
      {"b.blast", "#clRed\n#1e-3\n", "\tq\t1\t1\t1e-9", "blast\t\\b\tclRed\t< 0.001"},
      {"c.expr", "", "\tclRed", "expr\t\\c"},
      {"d.graph", "#clRed\n#0 10\n", "\t5", "graph\t\\d"},
      {"e.freq", "#clSilver\t5\tclRed\n", "\t7", "freq\t\\e"},
  };
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.file);
    std::string text = kind.head;
    std::string block = std::string(kind.heading) + "\n";
    for (const auto& row : rows) {
      const std::string rest = std::string(row.start) + "\t" + row.stop + kind.tail + "\n";
      text += "chr1\t" + rest;
      // A row with an empty length is written to the file but left out of the expected block.
      if (*row.length != '\0') block += std::string("chr1\t") + row.length + "\t" + rest;
    }
    block += "\n";
    folder.Write(kind.file, text);
    const std::shared_ptr<const TrackRows> parsed =
        ParseTrack(*TrackKindOfName(kind.file), folder.Path() + kind.file,
                   TrackParseContext{chromosomes, 3, colours, 100});
    const ParsedTrack given{*parsed, chromosomes};
    std::string fromFile;
    std::string fromRows;
    AddTrackReport(fromFile, folder.Path(), kind.file, " chr1 ", 10001, 20100);
    // The same call runs once reading the file and once handed the parsed rows, and both must give
    // the same block.
    AddTrackReport(fromRows, folder.Path(), kind.file, " chr1 ", 10001, 20100, nullptr, &given);
    EXPECT_EQ(fromFile, block);
    EXPECT_EQ(fromRows, block);
  }
}

// The rows the map parsed answer a region exactly as reading the whole file does, and where
// they cannot (rows left out, a file changed since), the file is read.
TEST(RegionReport, ParsedRowsListWhatReadingTheFileLists) {
  const ChromosomeLookup chromosomes = ThreeChromosomes();
  const ColourResolver colours = NoColourAliases();
  TempFolder folder;
  std::string many = "#clBlue\r\n";
  // Twenty thousand rows alternate between chr1 and chr2 with starts 5 apart, so the range holds
  // rows of both.
  for (int i = 0; i < 20000; ++i) {
    many += "chr" + std::to_string(1 + i % 2) + "\t" + std::to_string(i * 5) + "\t" +
            std::to_string(i * 5 + 30) + "\t+\tr" + std::to_string(i) + "\r\n";
  }
  // So many rows in the range that they are listed in two halves at once.
  std::string halves = "#clRed\n";
  std::string graphHalves = "#clRed\n#0 10\n";
  // Seven rows share each start, from 9990 up to 9990+71999/7 = 20275, so both ends of the range
  // fall inside runs of equal starts.
  for (int i = 0; i < 72000; ++i) {
    const std::string start = std::to_string(9990 + i / 7);
    halves += "chr1\t" + start + "\t" + std::to_string(9995 + i / 7) + "\t+\th" +
              std::to_string(i) + "\n";
    graphHalves += "chr1\t" + start + "\t" + start + "\t" + std::to_string(i % 11) + "\n";
  }
  // exactReversed, written as 20001..10001, meets the range only if its positions are taken either
  // way round.
  const std::string rows =
      "chr1\t10001\t20001\t+\texact\r\nchr1\t5000\t30000\t+\tspanning\r\n"
      "CHR1\t15000\t15100\t-\tinside\r\nchr1\t18000\t17000\t+\treversed\r\n"
      "chr2\t15000\t15100\t+\tother\r\nchr1\t1\t10001\t+\tendsAtFirst\r\n"
      "chr1\t20001\t25000\t+\tstartsAtLast\r\nchr1\t20001\t10001\t+\texactReversed\r\n"
      "chr1\t1\t10000\t+\tbefore\r\n";
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"a.posn", "#clRed #\r\n#second\r\n" + rows},
      {"many.posn", many},
      {"halves.posn", halves},
      {"halves.graph", graphHalves},
      {"late.posn", "#clRed\r\n" + rows + "#late header\r\n"},
      {"w.posn", "#clRed\ncaf\xE9\n" + rows + "chr1\t15500\t15600\t+\tcaf\xE9\n"},
      {"b.blast", "#clGreen\nchr1\t15000\t15001\tq\t1\t1\t50\nchr1\t15000\t15001\tq\n"},
      {"c.blast",
       "#clBlue\n# e-5\nchr1\t15000\t15001\tq\t1\t1\t1e-6\n"
       "chr1\t16000\t16001\tq\t1\t1\t1e-4\nchr1\t18000\t18001\tq\t1\t1\n"},
      {"d.expr", "chr1\t15000\t15001\tclRed\nchr1\t16000\t16001\tclNone\n"},
      {"e.graph",
       "#clRed\n#0 10\nchr1\t10001\t10001\t2\nchr1\t14000\t16000\t5\n"
       "chr1\t16001\t17000\t10\nCHR1\t16001\t17000\t3\nchr1\t20001\t20001\t4\n"},
      {"f.freq", "#clSilver\t5\tclRed\nchr1\t15000\t15001\t7\n"},
      // An id with a blank may stand for two selected ids in a row.
      {"s.posn", "#clRed\r\n" + rows + "chr1 CHR1\t15000\t15100\t+\tblank\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    folder.Write(c.name, c.text);
    const std::string path = folder.Path() + c.name;
    const std::shared_ptr<const TrackRows> parsed =
        ParseTrack(*TrackKindOfName(c.name), path, TrackParseContext{chromosomes, 3, colours, 100});
    const ParsedTrack given{*parsed, chromosomes};
    // Each selection string is tried against both paths, including ids differing only in case and
    // two ids at once.
    for (const char* ids : {" chr1 ", " CHR1 ", " chr1 chr2 ", " chr1 CHR1 "}) {
      std::string fromFile;
      std::string fromRows;
      AddTrackReport(fromFile, folder.Path(), c.name, ids, 10001, 20001);
      AddTrackReport(fromRows, folder.Path(), c.name, ids, 10001, 20001, nullptr, &given);
      // Reports of tens of thousands of lines are told apart where they first differ.
      const size_t differ = static_cast<size_t>(
          std::mismatch(fromRows.begin(), fromRows.end(), fromFile.begin(), fromFile.end()).first -
          fromRows.begin());
      EXPECT_TRUE(fromRows == fromFile)
          << ids << " differ from byte " << differ << ": " << fromRows.substr(differ, 60) << " / "
          << fromFile.substr(differ, 60);
      // A report with no rows is heading, newline, newline, so its first and last newlines are
      // adjacent; they are further apart only when some row is listed.
      EXPECT_NE(fromFile.find('\n'), fromFile.rfind('\n') - 1) << "some row is listed";
    }
  }
  // A chromosome id with a blank: the selection's words are no ids.
  ChromosomeLookup spaced = chromosomes;
  spaced.ids.push_back("chr 3");
  spaced.lengths.push_back(100000);
  spaced.numbers.Add("chr 3", 4);
  folder.Write("b.posn", "#clRed\r\nchr 3\t15000\t15100\t+\tin\r\nchr3\t15000\t15100\t+\tout\r\n");
  const std::shared_ptr<const TrackRows> blank = ParseTrack(
      TrackKind::Posn, folder.Path() + "b.posn", TrackParseContext{spaced, 4, colours, 100});
  const ParsedTrack withBlank{*blank, spaced};
  std::string listed;
  AddTrackReport(listed, folder.Path(), "b.posn", " chr 3 ", 10001, 20001, nullptr, &withBlank);
  EXPECT_EQ(listed, "posn\t\\b\tclRed\nchr 3\t101\t15000\t15100\t+\tin\n\n");

  // A file changed since it was parsed is read as it is now.
  const std::shared_ptr<const TrackRows> parsed = ParseTrack(
      TrackKind::Posn, folder.Path() + "a.posn", TrackParseContext{chromosomes, 3, colours, 100});
  // The rewritten file holds one row that the parsed copy lacks, so listing it with length 2 shows
  // the file was read again.
  folder.Write("a.posn", "#clRed\r\nchr1\t15000\t15001\tnew\r\n");
  std::string report;
  const ParsedTrack given{*parsed, chromosomes};
  AddTrackReport(report, folder.Path(), "a.posn", " chr1 ", 10001, 20001, nullptr, &given);
  EXPECT_EQ(report, "posn\t\\a\tclRed\nchr1\t2\t15000\t15001\tnew\n\n");
}

}  // namespace
}  // namespace strandelia
