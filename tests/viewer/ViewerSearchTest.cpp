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
    folder.Write("_data/genes",
                 CrLf({"# chromosome\tstart\tend\tstrand\tname", "chr1\t1\t100\t+\tfg001",
                       "chr1\t200\t300\t-\tfg002", "chr1\t400\t500\t+\tfg001", "#c\t1\t2\t+\tfg003",
                       "chr1\t600\t700\t+\tFG004\tnote"}));
    folder.MakeFolder("temp");
  }
  std::string Run(const std::string& script) {
    const auto result = RunScript(folder.Path(), "timer\n" + script);
    EXPECT_EQ(result.status, 0) << result.err;
    return result.out;
  }

  TempFolder folder;
};

TEST_F(Search, QuickSearchWritesEveryLineOfTheNameAndShowsTheTrackOnce) {
  EXPECT_EQ(Run("type-id fg001\ncolour clRed\nquick-search\ntype-id fg003\nquick-search\ntracks\n"),
            "tracks:\ntemp\\temp.posn\n");
  EXPECT_EQ(folder.Read("temp/temp.posn"),
            CrLf({"#clRed", "# chromosome\tstart\tend\tstrand\tname", "#c\t1\t2\t+\tfg003"}));
  Run("type-id fg001\ncolour clRed\nquick-search\n");
  EXPECT_EQ(folder.Read("temp/temp.posn"),
            CrLf({"#clRed", "# chromosome\tstart\tend\tstrand\tname", "chr1\t1\t100\t+\tfg001",
                  "chr1\t400\t500\t+\tfg001"}));
}

TEST_F(Search, QuickSearchComparesExactly) {
  for (const char* id : {"FG001", " fg001", "fg001 ", "fg00"}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(Run(std::string("type-id ") + id + "\nquick-search\ntracks\n"),
              "box warning Warning: Could not find this fusarium ID!\ntracks:\n");
    EXPECT_FALSE(folder.Exists("temp/temp.posn"));
  }
}

TEST_F(Search, ASearchAddsTheTempMenuWhenItWasMissingAtStart) {
  std::filesystem::remove_all(folder.Path() + "temp");
  const std::string out = Run("type-id fg002\nquick-search\nquick-search\nmenu\ntracks\n");
  EXPECT_NE(out.find("  -\ntemp\n  temp\nReset\n"), std::string::npos);
  EXPECT_NE(out.find("tracks:\ntemp\\temp.posn\n"), std::string::npos);
}

TEST_F(Search, ListSearchWritesTheFirstLineOfEachIdAndNotesForTheRest) {
  const std::string out =
      Run("choose Search>Search...\npaste 1\\tFG001\\tx\npaste fg002 fg002 FG002\npaste "
          "missing2\\tMissing1\npaste 12 345 "
          "\u0661\u0662\nlist-colour clBlue\nlist-name hits\nsearch\ntracks\nmenu\n");
  EXPECT_EQ(
      folder.Read("temp/hits.posn"),
      CrLf({"# clBlue", "# chromosome\tstart\tend\tstrand\tname", "chr1\t1\t100\t+\tfg001",
            "chr1\t200\t300\t-\tfg002", "# Missing1 was not found!", "# missing2 was not found!"}));
  EXPECT_EQ(out.find("tracks:\ntemp\\hits.posn\n"), 0u);
  EXPECT_NE(out.find("temp\n  hits\nReset\n"), std::string::npos);
}

TEST_F(Search, TheListKeepsItsTextAndEmptyNamesAndClearedListsStillWrite) {
  Run("choose Search>Search...\npaste fg004\nlist-name \nsearch\nchoose "
      "Search>Search...\nclear\nlist-name empty\nsearch\n");
  EXPECT_EQ(folder.Read("temp/.posn"), CrLf({"# clBlack", "# chromosome\tstart\tend\tstrand\tname",
                                             "chr1\t600\t700\t+\tFG004\tnote"}));
  EXPECT_EQ(folder.Read("temp/empty.posn"),
            CrLf({"# clBlack", "# chromosome\tstart\tend\tstrand\tname"}));
}

TEST_F(Search, ClosingTheListWithoutSearchChangesNothing) {
  EXPECT_EQ(Run("choose Search>Search...\npaste fg001\nclose\ntracks\n"), "tracks:\n");
  EXPECT_FALSE(folder.Exists("temp/.posn"));
}

TEST_F(Search, AListNameThatIsNotAPlainFileNameNeverWritesOutsideTemp) {
  const std::string out =
      Run("choose Search>Search...\npaste fg001\nlist-name ../escape\nsearch\ntracks\n");
  EXPECT_EQ(out, "box error Strandelia: Cannot create file \"" + folder.Path() +
                     "temp/../escape.posn\". Invalid argument.\ntracks:\n");
  EXPECT_FALSE(folder.Exists("escape.posn"));
}

TEST(SearchWithoutGenes, TheSearchControlsStayDisabled) {
  TempFolder folder;
  folder.Write("_data/chromosomes", "chr1=99999\r\n");
  folder.Write("_data/colors", "");
  EXPECT_EQ(RunScript(folder.Path(), "quick-search\nchoose Search>Search...\n").out,
            "disabled: Quick Search\ndisabled: Search>Search...\n");
}

}  // namespace
}  // namespace strandelia
