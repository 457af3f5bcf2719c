// The locus box goes to a chromosome, a range, a centre or a gene as a zoom does, scrolls the
// band into view, and says why when a text names nothing.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "support/BatchScript.h"
#include "support/TestSupport.h"

namespace strandelia {
namespace {

// Forty chromosomes of 200 kb: the map is taller than the 700-pixel panel, so bands far down
// are out of view until a locus scrolls to them.
class GoTo : public testing::ScriptedMap {
 protected:
  void SetUp() override {
    std::string table;
    for (int i = 1; i <= 40; ++i) table += "chr" + std::to_string(i) + "=200000\r\n";
    table += "chrI=230218\r\n";
    WriteGenome(table);
    folder.Write("_data/aliases", "chr40\tNC_000040.1\r\n");
    folder.Write("_data/genes",
                 "chrI\t143709\t147533\t+\tYAL002W\tID=YAL002W\tName=VPS8\tAlias=VPS8,CORVET\r\n"
                 "chr2\t1000\t1999\t-\tg2\r\n");
  }
};

TEST_F(GoTo, EachKindOfLocusSetsTheRangeAndScrollsItsBandIntoView) {
  struct Case {
    const char* text;
    const char* range;
    const char* status;
  } cases[] = {
      {"chr3", "range: 1 200532", "status: chr3:1-200,532"},
      {"chr2:140,000-150,000", "range: 139594 150406", "status: chr2:139,594-150,406"},
      {"chr2:150000..140000", "range: 139594 150406", "status: chr2:139,594-150,406"},
      {"vps8", "range: 143164 148078", "status: chrI:143,164-148,078"},
      {"yal002w", "range: 143164 148078", "status: chrI:143,164-148,078"},
      {"corvet", "range: 143164 148078", "status: chrI:143,164-148,078"},
      {"NC_000040.1:1000-3000", "range: 526 3474", "status: chr40:526-3,474"},
      {"40:1000-3000", "range: 526 3474", "status: chr40:526-3,474"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Run(std::string("goto ") + c.text + "\nrange\nstatus\n"),
              std::string(c.range) + "\n" + c.status + "\n");
  }
  // A centre keeps the width, on whole pixels: 10,000 nt around 50,000 at 11 nt a column.
  EXPECT_EQ(Run("zoom 1 10000\ngoto chr5:50000\nrange\n"), "range: 44594 55406\n");
}

TEST_F(GoTo, BelowANucleotideAColumnTheViewShowsExactlyTheRangeAndPansSkipNothing) {
  for (const char* panel : {"500", "1000", "1462"}) {
    SCOPED_TRACE(panel);
    EXPECT_EQ(Run(std::string("resize ") + panel +
                  " 700\ngoto chrI:142150-142300\nrange\nstatus\npan 10\nrange\n"),
              "range: 142150 142300\nstatus: chrI:142,150-142,300\nrange: 142301 142451\n");
  }
}

TEST_F(GoTo, TheBandComesIntoViewAndUndoGoesBack) {
  // Band 40 lies at map rows 800 to 819, past the 700-pixel panel of an 860-row map: the map
  // scrolls as far as it goes, 160 rows, which the readout's Y adds.
  EXPECT_EQ(Run("zoom 2000 30000\ngoto chr40:1000-3000\nmove 10 810 -\nstatus\n"
                "choose Reset>Undo Last Zoom\nrange\n"),
            "status: X=  10: Y= 970 | chromosome num=  40: id=chr40: nt=556-559\n"
            "range: 2000 30000\n");
  EXPECT_EQ(Run("goto chr2\nmove 10 50 -\nstatus\n"),
            "status: X=  10: Y=  50 | chromosome num=   2: id=chr2: nt=2041-2245\n")
      << "a band in view stays where it is";
}

TEST_F(GoTo, ATextThatNamesNothingKeepsTheViewAndSaysWhy) {
  const struct {
    const char* text;
    const char* status;
  } cases[] = {
      {"chrZ:1-100", "No chromosome is called \"chrZ\""},
      {"chr2:abc", "Cannot read \"abc\" as a range: write it as 140,000-150,000 or 145000"},
      {"chr2:300000-400000", "The chromosome is 200,000 nt long"},
      {"nosuchgene", "Found no chromosome or gene called \"nosuchgene\""},
      {"   ", "Type a chromosome, a range such as chrI:140,000-150,000, or a gene"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Run(std::string("zoom 2000 30000\ngoto ") + c.text + "\nrange\nstatus\nhistory\n"),
              std::string("range: 2000 30000\nstatus: ") + c.status + "\nhistory:\n2000\t30000\n");
  }
}

TEST_F(GoTo, PansMoveTheRangeWithinTheGenomeAndARunIsOneZoomToUndo) {
  // A pan steps by tenths of what is drawn: 9,830 nt at 10 a column on this 983-column map.
  EXPECT_EQ(Run("zoom 10001 20000\npan 1\nrange\npan -20\nrange\npan -100\nrange\nhistory\n"
                "choose Reset>Undo Last Zoom\nrange\n"),
            "range: 10984 20983\nrange: 1 10000\nrange: 1 10000\n"
            "history:\n10001\t20000\n1\t10000\n"
            "range: 10001 20000\n");
  // The whole range ends past the longest chromosome, 231,000 here.
  EXPECT_EQ(Run("zoom 200001 220000\npan 100\nrange\ngoto chr1:5000\npan 10\nhistory\n"),
            "range: 211001 231000\nhistory:\n200001\t220000\n211001\t231000\n"
            "1\t20643\n20644\t41286\n")
      << "a centre near the start keeps to 1; a go-to ends a run of pans, which steps by what is "
         "drawn";
}

TEST_F(GoTo, AnAliasFileThatCannotBeReadIsSaidOnceAndTheIdsStillWork) {
  std::filesystem::remove(folder.Path() + "_data/aliases");
  ASSERT_EQ(::mkfifo((folder.Path() + "_data/aliases").c_str(), 0644), 0);
  EXPECT_EQ(Run("goto 40:1000-3000\nrange\ngoto NC_000040.1\nstatus\ngoto chr3\nrange\n"),
            "box warning Warning: Cannot open file \"" + folder.Path() +
                "_data/aliases\". not a regular file. The chromosomes go by their ids alone, "
                "with or without \"chr\"\n"
                "range: 526 3474\nstatus: Found no chromosome or gene called \"NC_000040.1\"\n"
                "range: 1 200532\n");
}

}  // namespace
}  // namespace strandelia
