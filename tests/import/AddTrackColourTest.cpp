// The colour add-track gives a track when --colour is not given: the first of the Okabe-Ito
// starter colours that no other track of the map is drawn in.
#include <gtest/gtest.h>

#include "import/ImportFixture.h"

namespace strandelia::testing {
namespace {

// The starter colours as the track files name them, in the order tracks take them.
constexpr const char* kBlue = "$00B27200";
constexpr const char* kOrange = "$00009FE6";
constexpr const char* kBluishGreen = "$00739E00";
constexpr const char* kReddishPurple = "$00A779CC";
constexpr const char* kVermillion = "$00005ED5";
constexpr const char* kSkyBlue = "$00E9B456";
// Black is the seventh starter colour. Below, a posn track may take it and a graph track does not.
constexpr const char* kBlack = "clBlack";

// The first line of a track, or empty for a file without lines.
std::string HeaderOf(const std::string& track) {
  const std::vector<std::string> lines = LinesOf(track);
  return lines.empty() ? "" : lines[0];
}

// The header line a track file opens with.
std::string Header(const std::string& colour) {
  return "# " + colour;
}

// Steps add tracks of different input kinds, yet all of them draw from the one sequence of starter
// colours.
TEST_F(ImportMap, EveryTrackAddedWithoutAColourTakesTheNextStarterColour) {
  constexpr const char* kVcf =
      "##fileformat=VCFv4.2\n#CHROM\tPOS\tID\tREF\tALT\tQUAL\tFILTER\tINFO\n"
      "chr1\t5\ts1\tC\tT\t.\t.\t.\n";
  const struct {
    const char* input;
    std::string text;
    const char* track;
    const char* colour;
  } steps[] = {
      {"a.bed", "chr1\t0\t5\n", "bed/a.posn", kBlue},
      {"b.bedgraph", "chr1\t0\t5\t1\n", "bedgraph/b.graph", kOrange},
      {"c.vcf", kVcf, "vcf/c.posn", kBluishGreen},
      {"d.blast", "q\tchr1\t99\t9\t0\t0\t1\t9\t11\t20\t1e-30\t50\n", "blast/d.blast",
       kReddishPurple},
      {"e.gff3", "chr1\ts\tgene\t1\t90\t.\t+\t.\tID=g\n", "gff3/e.posn", kVermillion},
      {"f.bed", "chr1\t0\t5\n", "bed/f.posn", kSkyBlue},
      {"g.bed", "chr1\t0\t5\n", "bed/g.posn", kBlack},
      // Every colour is taken: they go round by the number of tracks, seven.
      {"h.bed", "chr1\t0\t5\n", "bed/h.posn", kBlue},
      {"i.bed", "chr1\t0\t5\n", "bed/i.posn", kOrange},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.input);
    const CommandResult result = Add(Input(step.input, step.text));
    // A failed add prints the command's error output.
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(HeaderOf(Track(step.track)), Header(step.colour));
  }
}

// An alias such as hit is written as given. The numeric blue counts as taken, so the track without
// a colour gets orange.
TEST_F(ImportMap, AGivenColourIsKeptAndCountsAsTaken) {
  const std::string bed = Input("a.bed", "chr1\t0\t5\n");
  ASSERT_EQ(Add(bed, {"--name", "alias", "--colour", "hit"}).status, 0);
  ASSERT_EQ(Add(bed, {"--name", "number", "--colour", kBlue}).status, 0);
  ASSERT_EQ(Add(bed, {"--name", "free"}).status, 0);
  EXPECT_EQ(HeaderOf(Track("bed/alias.posn")), "# hit");
  EXPECT_EQ(HeaderOf(Track("bed/number.posn")), Header(kBlue));
  // hit is clRed, no starter colour; blue is taken.
  EXPECT_EQ(HeaderOf(Track("bed/free.posn")), Header(kOrange));
}

// A colour as other programs name it is written as the viewer's own colour text.
TEST_F(ImportMap, AColourNameOrHexIsWrittenAsTheViewersColourText) {
  const std::string bed = Input("a.bed", "chr1\t0\t5\n");
  const struct {
    const char* given;
    const char* written;
  } cases[] = {
      {"red", "clRed"},           {"Navy", "clNavy"},         {"#ff0000", "clRed"},
      {"#FF8000", "$000080FF"},   {"orange", "$0000A5FF"},    {"skyblue", "$00EBCE87"},
      {"clSkyBlue", "clSkyBlue"}, {"$00123456", "$00123456"}, {"hit", "hit"},
  };
  // Every case reuses the name t, so each add replaces the file and its header shows the latest
  // colour.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    ASSERT_EQ(Add(bed, {"--name", "t", "--colour", c.given}).status, 0);
    EXPECT_EQ(HeaderOf(Track("bed/t.posn")), std::string("# ") + c.written);
  }
}

// Adding a.bed again, after b took orange, leaves a with blue rather than moving it to a free
// colour.
TEST_F(ImportMap, AddingATrackAgainKeepsItsColour) {
  const std::string bed = Input("a.bed", "chr1\t0\t5\n");
  ASSERT_EQ(Add(bed).status, 0);
  ASSERT_EQ(Add(bed, {"--name", "b"}).status, 0);
  ASSERT_EQ(Add(bed).status, 0);
  EXPECT_EQ(HeaderOf(Track("bed/a.posn")), Header(kBlue));
  EXPECT_EQ(HeaderOf(Track("bed/b.posn")), Header(kOrange));
}

// A file to write under the map folder m/.
struct MapFile {
  std::string path;  // under the map
  std::string text;
};

// Tracks of every starter colour but black, each written as a number.
std::vector<MapFile> AllButBlack() {
  std::vector<MapFile> files;
  // Each file is named after its colour text without the leading $ and holds one chr1 line.
  for (const char* colour : {kBlue, kOrange, kBluishGreen, kReddishPurple, kVermillion, kSkyBlue}) {
    files.push_back(
        {"mine/" + std::string(colour).substr(1) + ".posn", Header(colour) + "\r\nchr1\t1\t5\r\n"});
  }
  return files;
}

std::vector<MapFile> AllButBlackAnd(const MapFile& file) {
  std::vector<MapFile> files = AllButBlack();
  files.push_back(file);
  return files;
}

// Each case builds a map m holding chr1 and the given files, adds one input without --colour and
// checks the colour the new track gets. Reading the colours must follow the viewer: aliases from
// _data/colors, identifiers in any letter case, a byte-order mark, and folders at any depth.
TEST(AddTrackColour, TheColoursOfTheMapsTracksAreReadAsTheViewerReadsThem) {
  struct Case {
    const char* name;
    std::vector<MapFile> files;  // beside _data/chromosomes; _data/colors is empty unless given
    const char* input;           // a.bed or a.bedgraph, added without --colour
    const char* colour;          // the new track's
  };
  // Cases that still expect blue show files that take no colour: an expr track, an unreadable
  // colour, an unknown extension, a name or folder starting with _, or a track beside the menu
  // folders rather than inside one.
  const Case cases[] = {
      {"a number", {{"mine/t.posn", "# $00B27200\r\n"}}, "a.bed", kOrange},
      {"an alias of the map",
       {{"_data/colors", "mine=$00B27200\r\n"}, {"mine/t.blast", "#mine\r\n#10\r\n"}},
       "a.bed",
       kOrange},
      {"an identifier of a starter colour, in any letter case",
       AllButBlackAnd({"mine/t.posn", "#CLBLACK\r\n"}), "a.bed", kBlue},
      {"no header line: black", AllButBlackAnd({"mine/t.posn", "\r\nchr1\t1\t5\r\n"}), "a.bed",
       kBlue},
      {"a freq track's first field",
       {{"mine/t.freq", "# $00B27200\t10\tclRed\r\n"}},
       "a.bed",
       kOrange},
      {"a byte-order mark", {{"mine/t.graph", "\xEF\xBB\xBF# $00B27200\r\n"}}, "a.bed", kOrange},
      {"a menu folder deep down", {{"a/b/c/t.posn", "# $00B27200\r\n"}}, "a.bed", kOrange},
      {"a graph takes no black", AllButBlack(), "a.bedgraph", kBlue},
      {"a posn track takes black", AllButBlack(), "a.bed", kBlack},
      {"an expr track has no colour of its own",
       {{"mine/t.expr", "# $00B27200\r\nchr1\t1\t5\t$00B27200\r\n"}},
       "a.bed",
       kBlue},
      {"no colour", {{"mine/t.posn", "# nonsense\r\n"}}, "a.bed", kBlue},
      {"no track kind", {{"mine/t.txt", "# $00B27200\r\n"}}, "a.bed", kBlue},
      {"a file the menu hides", {{"mine/_t.posn", "# $00B27200\r\n"}}, "a.bed", kBlue},
      {"a folder the menu hides", {{"_stats/t.posn", "# $00B27200\r\n"}}, "a.bed", kBlue},
      {"beside the menus", {{"t.posn", "# $00B27200\r\n"}}, "a.bed", kBlue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TempFolder folder;
    folder.Write("m/_data/chromosomes", "chr1=100\r\n");
    folder.Write("m/_data/colors", "");
    for (const MapFile& file : c.files) folder.Write("m/" + file.path, file.text);
    // A bedgraph input needs a fourth, value field; a bed input has three fields.
    const std::string bedGraph = std::string(c.input) == "a.bedgraph" ? "\t1" : "";
    folder.Write("in/" + std::string(c.input), "chr1\t0\t5" + bedGraph + "\n");
    const CommandResult result =
        RunImport({"add-track", folder.Path() + "m", folder.Path() + "in/" + c.input});
    ASSERT_EQ(result.status, 0) << result.err;
    // The new track lands in bed/ or bedgraph/ by input kind, named after the input file.
    const std::string track = bedGraph.empty() ? "m/bed/a.posn" : "m/bedgraph/a.graph";
    EXPECT_EQ(HeaderOf(folder.Read(track)), Header(c.colour));
  }
}

}  // namespace
}  // namespace strandelia::testing
