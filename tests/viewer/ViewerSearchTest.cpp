/*
 * Drives quick search and list search through batch scripts run on a program folder with a genes
 * file and an empty temp folder. Quick search writes the lines of the typed id to temp/temp.posn,
 * shows that track and moves the view to the gene. List search, opened by Search>Search..., writes
 * temp/<list name>.posn with the first line of each found id and a note for each miss, then
 * reports a count in an information box. Each test checks the script's printed output and the
 * files read back from the folder.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "support/BatchScript.h"
#include "support/TestSupport.h"

namespace strandelia {
namespace {

using testing::CrLf;
using testing::RunScript;
using testing::TempFolder;

class Search : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.Write("_data/chromosomes", "chr1=99999\r\n");
    folder.Write("_data/colors", "");
    // The genes hold two fg001 lines, a line whose chromosome field is "#c", an FG004 line with an
    // extra field, and YAL002W with ID, Name and Alias attributes.
    folder.Write(
        "_data/genes",
        CrLf({"# chromosome\tstart\tend\tstrand\tname", "chr1\t1\t100\t+\tfg001",
              "chr1\t200\t300\t-\tfg002", "chr1\t400\t500\t+\tfg001", "#c\t1\t2\t+\tfg003",
              "chr1\t600\t700\t+\tFG004\tnote",
              "chr1\t10000\t20000\t+\tYAL002W\tID=YAL002W\tName=VPS8\tAlias=CORVET,vps8b"}));
    folder.MakeFolder("temp");
  }
  // Every script begins with the timer command before its own lines. A nonzero exit status fails
  // the test and shows the script's error output.
  std::string Run(const std::string& script) {
    const auto result = RunScript(folder.Path(), "timer\n" + script);
    EXPECT_EQ(result.status, 0) << result.err;
    return result.out;
  }

  TempFolder folder;
};

TEST_F(Search, QuickSearchWritesEveryLineOfTheNameAndShowsTheTrackOnce) {
  // The second quick search replaces the file. After fg003 it holds only the fg003 line, under the
  // clRed header kept from the first search, and tracks lists temp.posn once.
  EXPECT_EQ(Run("type-id fg001\ncolour clRed\nquick-search\ntype-id fg003\nquick-search\ntracks\n"),
            "tracks:\ntemp\\temp.posn\n");
  EXPECT_EQ(folder.Read("temp/temp.posn"),
            CrLf({"#clRed", "# chromosome\tstart\tend\tstrand\tname", "#c\t1\t2\t+\tfg003"}));
  // A later run writes both fg001 lines in file order, so a name with several lines writes every
  // one of them.
  Run("type-id fg001\ncolour clRed\nquick-search\n");
  EXPECT_EQ(folder.Read("temp/temp.posn"),
            CrLf({"#clRed", "# chromosome\tstart\tend\tstrand\tname", "chr1\t1\t100\t+\tfg001",
                  "chr1\t400\t500\t+\tfg001"}));
}

TEST_F(Search, QuickSearchFindsAnIdOrANameInAnyCaseAndGoesToIt) {
  // Ids match with any case and with spaces around them trimmed.
  for (const char* id : {"FG001", " fg001", "Fg001 "}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(Run(std::string("type-id ") + id + "\nquick-search\ntracks\n"),
              "tracks:\ntemp\\temp.posn\n");
  }
  // By the Name and Alias its attributes give it, and to the first line found, with a margin,
  // on whole pixels.
  for (const char* name : {"vps8", "Corvet"}) {
    SCOPED_TRACE(name);
    // Gene 10000-20000 gives the range 8501-21500, with 1,499 nt before it and 1,500 after. With
    // no colour set, the header is #clBlack.
    EXPECT_EQ(Run(std::string("type-id ") + name + "\nquick-search\nrange\nstatus\n"),
              "range: 8501 21500\nstatus: chr1:8,501-21,500\n");
    EXPECT_EQ(folder.Read("temp/temp.posn"),
              CrLf({"#clBlack", "# chromosome\tstart\tend\tstrand\tname",
                    "chr1\t10000\t20000\t+\tYAL002W\tID=YAL002W\tName=VPS8\tAlias=CORVET,vps8b"}));
  }
  // A part of an id ("fg00"), a whole attribute text, or two words each gives a warning box, and
  // no track is shown.
  for (const char* id : {"fg00", "ID=YAL002W", "x y"}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(Run(std::string("type-id ") + id + "\nquick-search\ntracks\n"),
              std::string("box warning Warning: Could not find gene \"") + id + "\".\ntracks:\n");
  }
}

TEST_F(Search, AGeneIsFoundByItsGff3IdAndItsGtfGeneIdAsByItsName) {
  // Replaces the genes. Matching works through the ID attribute and through gene_id, in any case,
  // and goto reaches the same range as quick search.
  folder.Write("_data/genes", CrLf({"chr1\t30000\t40000\t+\tOther\tID=geneB\tName=Other",
                                    "chr1\t50000\t60000\t-\tabc\tgene_id=ENSG01\tgene_name=abc"}));
  const struct {
    const char* asked;
    const char* range;
  } cases[] = {{"geneb", "range: 28501 41500"},
               {"GENEB", "range: 28501 41500"},
               {"ensg01", "range: 48501 61500"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    EXPECT_EQ(Run(std::string("type-id ") + c.asked + "\nquick-search\nrange\n"),
              std::string(c.range) + "\n");
    EXPECT_EQ(Run(std::string("goto ") + c.asked + "\nrange\n"), std::string(c.range) + "\n");
  }
  EXPECT_EQ(Run("choose Search>Search...\npaste geneB\npaste ENSG01\nlist-name ids\nsearch\n"),
            "box information Search: 2 of 2 ids were found.\n");
}

TEST_F(Search, ASearchAddsTheTempMenuWhenItWasMissingAtStart) {
  // With temp removed, the menu still gains a temp entry. Two searches leave a single checked temp
  // item.
  std::filesystem::remove_all(folder.Path() + "temp");
  const std::string out = Run("type-id fg002\nquick-search\nquick-search\nmenu\ntracks\n");
  EXPECT_NE(out.find("  -\ntemp\n  temp [checked]\nReset\n"), std::string::npos) << "shown";
  EXPECT_NE(out.find("tracks:\ntemp\\temp.posn\n"), std::string::npos);
}

TEST_F(Search, ListSearchWritesTheFirstLineOfEachIdAndNotesForTheRest) {
  // Pasted text splits on tabs and spaces. The tokens 1, x, 12, 345 and the Arabic-Indic digits
  // are not counted, and fg002 is counted once in any case, so four ids are reported. Found lines
  // come first, then the misses, listed as Missing1 then missing2 rather than in pasted order. The
  // list header is "# clBlue", with a space.
  const std::string out =
      Run("choose Search>Search...\npaste 1\\tFG001\\tx\npaste fg002 fg002 FG002\npaste "
          "missing2\\tMissing1\npaste 12 345 "
          "\u0661\u0662\nlist-colour clBlue\nlist-name hits\nsearch\ntracks\nmenu\n");
  EXPECT_EQ(
      folder.Read("temp/hits.posn"),
      CrLf({"# clBlue", "# chromosome\tstart\tend\tstrand\tname", "chr1\t1\t100\t+\tfg001",
            "chr1\t200\t300\t-\tfg002", "# Missing1 was not found!", "# missing2 was not found!"}));
  EXPECT_EQ(out.find("box information Search: 2 of 4 ids were found. Not found: Missing1, "
                     "missing2.\ntracks:\ntemp\\hits.posn\n"),
            0u)
      << out;
  EXPECT_NE(out.find("temp\n  hits [checked]\nReset\n"), std::string::npos) << "shown";
}

TEST_F(Search, ListSearchFindsNamesWritesALineOnceAndNamesAtMostTwentyMisses) {
  // Asks for 25 ids: three names for the one gene YAL002W, and m01 to m22, which match nothing.
  std::string script = "choose Search>Search...\npaste vps8 YAL002W corvet\n";
  for (int i = 1; i <= 22; ++i)
    script += "paste m" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "\n";
  const std::string out = Run(script + "list-name names\nsearch\n");
  // Twenty misses are named, then "and 2 more".
  EXPECT_EQ(out,
            "box information Search: 3 of 25 ids were found. Not found: m01, m02, m03, m04, m05, "
            "m06, m07, m08, m09, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, and 2 "
            "more.\n");
  const std::string track = folder.Read("temp/names.posn");
  // The first YAL002W in the file is the name field of its last attribute line, so the three names
  // wrote only one line.
  EXPECT_EQ(track.find("YAL002W"), track.rfind("YAL002W\tID")) << "one line for three names";
}

TEST_F(Search, TheListKeepsItsTextAndEmptyNamesAndClearedListsStillWrite) {
  // An empty list name writes temp/.posn. The list still holds fg004 when reopened, so it is
  // cleared, and an empty list writes only its two header lines.
  Run("choose Search>Search...\npaste fg004\nlist-name \nsearch\nchoose "
      "Search>Search...\nclear\nlist-name empty\nsearch\n");
  EXPECT_EQ(folder.Read("temp/.posn"), CrLf({"# clBlack", "# chromosome\tstart\tend\tstrand\tname",
                                             "chr1\t600\t700\t+\tFG004\tnote"}));
  EXPECT_EQ(folder.Read("temp/empty.posn"),
            CrLf({"# clBlack", "# chromosome\tstart\tend\tstrand\tname"}));
}

TEST_F(Search, ClosingTheListWithoutSearchChangesNothing) {
  // Closing the list does not run the search, so no track is shown and no file is written.
  EXPECT_EQ(Run("choose Search>Search...\npaste fg001\nclose\ntracks\n"), "tracks:\n");
  EXPECT_FALSE(folder.Exists("temp/.posn"));
}

TEST_F(Search, AListNameThatIsNotAPlainFileNameNeverWritesOutsideTemp) {
  // The list name is joined to temp/ as given. Creating "../escape.posn" fails with an error box,
  // no track is shown, and nothing appears in the program folder.
  const std::string out =
      Run("choose Search>Search...\npaste fg001\nlist-name ../escape\nsearch\ntracks\n");
  EXPECT_EQ(out, "box error Strandelia: Cannot create file \"" + folder.Path() +
                     "temp/../escape.posn\". Invalid argument.\ntracks:\n");
  EXPECT_FALSE(folder.Exists("escape.posn"));
}

TEST(SearchWithoutGenes, TheSearchControlsStayDisabled) {
  // Without a genes file, both search entries print "disabled:" instead of running.
  TempFolder folder;
  folder.Write("_data/chromosomes", "chr1=99999\r\n");
  folder.Write("_data/colors", "");
  EXPECT_EQ(RunScript(folder.Path(), "quick-search\nchoose Search>Search...\n").out,
            "disabled: Quick Search\ndisabled: Search>Search...\n");
}

}  // namespace
}  // namespace strandelia
