// A BED file asked for no kind is posn, or expr when a row carries an itemRgb colour; the rows
// tell which as they are converted, and the track is the one the kind asked for from the start
// would give.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "import/ImportFixture.h"

namespace strandelia::testing {
namespace {

namespace fs = std::filesystem;

// The first colour comes after rows without one: none, "0", "." and a chromosome the map lacks.
constexpr const char* kLateColour =
    "track name=x\n"
    "chr1\t0\t10\n"
    "chr1\t10\t20\ta\t0\t+\t10\t20\t0\n"
    "chr9\t0\t5\tb\t0\t+\t0\t5\t.\n"
    "chr2\t5\t9\tc\t0\t-\t5\t9\t.\n"
    "chr1\t20\t30\td\t0\t+\t20\t30\t255,128,0\n"
    "chr1\t30\t40\te\t0\t+\t30\t40\t0\n"
    "chr2\t10\t20\tf\t0\t+\t10\t20\t0,0,255\n";

// "abc" is no colour, but an error only in an expr track; it lies on a chromosome the map lacks.
constexpr const char* kBadItemRgb =
    "chr1\t0\t10\ta\t0\t+\t0\t10\t0\n"
    "chr9\t0\t10\tb\t0\t+\t0\t10\tabc\n"
    "chr1\t10\t20\tc\t0\t+\t10\t20\txyz\n";
constexpr const char* kFirstColour = "chr1\t20\t30\td\t0\t+\t20\t30\t255,0,0\n";

struct Added {
  CommandResult result;                          // its messages without the temporary folder's path
  std::map<std::string, std::string> bedFolder;  // every file left there, hidden ones too
};

std::string WithoutText(std::string text, const std::string& gone) {
  for (size_t at; (at = text.find(gone)) != std::string::npos;) text.erase(at, gone.size());
  return text;
}

// Adds rows as x.bed to a map of its own, whose other tracks take no starter colour.
Added AddBed(const std::string& rows, const std::vector<std::string>& options,
             const std::string& existing = "") {
  const TempFolder folder;
  folder.Write("m/_data/chromosomes", "chr1=1000\r\nchr2=500\r\n");
  folder.Write("m/_data/colors", "");
  if (!existing.empty()) folder.Write("m/bed/" + existing, "# clRed\r\n");
  folder.Write("in/x.bed", rows);
  std::vector<std::string> args = {"add-track", folder.Path() + "m", folder.Path() + "in/x.bed"};
  args.insert(args.end(), options.begin(), options.end());
  Added run{RunImport(args), {}};
  run.result.out = WithoutText(run.result.out, folder.Path());
  run.result.err = WithoutText(run.result.err, folder.Path());
  std::error_code none;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder.Path() + "m/bed", none)) {
    const std::string name = entry.path().filename().string();
    run.bedFolder[name] = folder.Read("m/bed/" + name);
  }
  return run;
}

TEST(BedTrack, TheRowsChooseTheKindThatAskingForItGives) {
  struct Case {
    const char* name;
    std::string rows;
    std::vector<std::string> options;
    const char* kind;  // the kind the rows choose
  };
  const Case cases[] = {
      {"a late colour", kLateColour, {}, "expr"},
      {"a late colour, rows without one in red", kLateColour, {"--colour", "red"}, "expr"},
      {"a colour in the first row", kFirstColour, {}, "expr"},
      {"the only colour on a chromosome the map lacks",
       "chr1\t0\t10\nchr9\t0\t5\tn\t0\t+\t0\t5\t1,2,3\n",
       {},
       "expr"},
      {"a late bad itemRgb", std::string(kBadItemRgb) + kFirstColour, {}, "expr"},
      {"a bad itemRgb and no colour", kBadItemRgb, {}, "posn"},
      {"no colour", "chr1\t0\t10\ta\t0\t+\t0\t10\t0\nchr2\t0\t10\n", {}, "posn"},
      {"no colour, in red", "chr1\t0\t10\ta\t0\t+\t0\t10\t.\n", {"--colour", "red"}, "posn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Added chosen = AddBed(c.rows, c.options);
    std::vector<std::string> askedOptions = c.options;
    askedOptions.insert(askedOptions.end(), {"--kind", c.kind});
    const Added asked = AddBed(c.rows, askedOptions);
    EXPECT_EQ(chosen.result.status, asked.result.status);
    EXPECT_EQ(chosen.result.out, asked.result.out);
    EXPECT_EQ(chosen.result.err, asked.result.err);
    EXPECT_EQ(chosen.bedFolder, asked.bedFolder);
  }

  const Added late = AddBed(kLateColour, {});
  ASSERT_EQ(late.result.status, 0) << late.result.err;
  EXPECT_EQ(
      late.bedFolder,
      (std::map<std::string, std::string>{
          {"x.expr",
           CrLf({"# colours from itemRgb; rows without one in clGray",
                 "# chromosome\tstart\tend\tname\tscore\tstrand\tthickStart\tthickEnd\titemRgb"
                 "\tblockCount\tblockSizes\tblockStarts\texons\tcoding\tcolour",
                 "chr1\t1\t10\tclGray", "chr1\t11\t20\ta\t0\t+\t10\t20\t0\t\t\t\t\t11-20\tclGray",
                 "chr2\t6\t9\tc\t0\t-\t5\t9\t.\t\t\t\t\t6-9\tclGray",
                 "chr1\t21\t30\td\t0\t+\t20\t30\t255,128,0\t\t\t\t\t21-30\t$000080FF",
                 "chr1\t31\t40\te\t0\t+\t30\t40\t0\t\t\t\t\t31-40\tclGray",
                 "chr2\t11\t20\tf\t0\t+\t10\t20\t0,0,255\t\t\t\t\t11-20\t$00FF0000"})}}));
  const Added bad = AddBed(std::string(kBadItemRgb) + kFirstColour, {});
  EXPECT_EQ(bad.result.status, 1);
  EXPECT_EQ(bad.result.err,
            "strandelia add-track: in/x.bed:2: the itemRgb \"abc\" is not three numbers from 0 to "
            "255 separated by commas\n");
  EXPECT_TRUE(bad.bedFolder.empty());
}

// Until the rows have chosen, the track's file of either kind may be the one it replaces; then
// only the chosen kind's is.
TEST(BedTrack, ATrackReplacesItsOwnFileOfTheKindItsRowsChoose) {
  struct Case {
    const char* existing;  // "# clRed" in map/bed
    const char* rows;
    const char* refusedAs;  // the new track's file the message names; empty when written
  };
  const Case cases[] = {
      {"x.expr", kFirstColour, ""},
      {"x.posn", "chr1\t0\t10\n", ""},
      {"x.expr", "chr1\t0\t10\n", "x.posn"},
      {"x.posn", kLateColour, "x.expr"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.existing) + " and " + c.rows);
    const Added run = AddBed(c.rows, {}, c.existing);
    if (std::string(c.refusedAs).empty()) {
      EXPECT_EQ(run.result.status, 0) << run.result.err;
      ASSERT_EQ(run.bedFolder.size(), 1u);
      EXPECT_NE(run.bedFolder.at(c.existing), "# clRed\r\n");
      continue;
    }
    EXPECT_EQ(run.result.status, 1);
    EXPECT_EQ(run.result.err, "strandelia add-track: \"m/bed/" + std::string(c.existing) +
                                  "\" is already in the menu as \"x\": the track \"" + c.refusedAs +
                                  "\" would make a second item of that name; choose another "
                                  "--name\n");
    EXPECT_EQ(run.bedFolder, (std::map<std::string, std::string>{{c.existing, "# clRed\r\n"}}));
  }
}

// Rows of up to seven fields are written straight from their lines; an expr track reads every
// row through the reader: its rows, less their colour, are the posn rows.
TEST(BedTrack, RowsWrittenFromTheirLinesAreTheRowsTheReaderGives) {
  const std::string rows =
      "track name=x\n"
      "chr1\t0\t10\n"
      "chr1\t5\t5\tsite\n"
      "chr1\t0\t0\n"
      "chr2\t10\t20\ta\t0\t?\n"
      "chr1\t10\t20\tb\t\t+\t\t\n"
      "chr1 30 40 spaced 0 -\n"
      "chr9\t0\t5\tlacking\n"
      "chr1\t10\t20\tc\t0\t+\t10\t20\t0\t1\t10\t0\n"
      "chr2\t1\t2\td\t0\t-\t1\t2\n"
      // Starts whose successor carries, and numbers written otherwise than plainly.
      "chr1\t9\t19\n"
      "chr1\t99\t100\n"
      "chr1\t199\t999\n"
      "chr1\t007\t010\n"
      "chr1\t0\t1\n";
  const Added posn = AddBed(rows, {});
  const Added expr = AddBed(rows, {"--kind", "expr"});
  ASSERT_EQ(posn.result.status, 0) << posn.result.err;
  ASSERT_EQ(expr.result.status, 0) << expr.result.err;
  const auto dataRows = [](const std::string& track, const std::string& colour) {
    std::string text;
    for (size_t at = 0; at < track.size();) {
      const size_t end = track.find("\r\n", at);
      std::string line = track.substr(at, end - at);
      at = end + 2;
      if (line[0] == '#') continue;
      if (line.ends_with(colour)) line.resize(line.size() - colour.size());
      text += line + "\n";
    }
    return text;
  };
  EXPECT_EQ(dataRows(posn.bedFolder.at("x.posn"), ""),
            "chr1\t1\t10\n"
            "chr1\t5\t5\tsite\n"
            "chr1\t1\t1\n"
            "chr2\t11\t20\ta\t0\t?\n"
            "chr1\t11\t20\tb\t\t+\t\t\n"
            "chr1\t31\t40\tspaced\t0\t-\n"
            "chr1\t11\t20\tc\t0\t+\t10\t20\t0\t1\t10\t0\t11-20\t11-20\n"
            "chr2\t2\t2\td\t0\t-\t1\t2\t\t\t\t\t\t2-2\n"
            "chr1\t10\t19\n"
            "chr1\t100\t100\n"
            "chr1\t200\t999\n"
            "chr1\t8\t10\n"
            "chr1\t1\t1\n");
  EXPECT_EQ(dataRows(expr.bedFolder.at("x.expr"), "\tclGray"),
            dataRows(posn.bedFolder.at("x.posn"), ""));

  // A row written from its line fails on its own line.
  const Added past = AddBed("chr1\t0\t10\nchr1\t990\t1001\tlong\n", {});
  EXPECT_EQ(past.result.status, 1);
  EXPECT_NE(past.result.err.find("x.bed:2: the row ends at 1001, past the end of chr1 (1000 nt)"),
            std::string::npos)
      << past.result.err;
}

}  // namespace
}  // namespace strandelia::testing
