/*
 * Drives the viewer's start-up through a RecordingHost and checks what it writes under _stats: the
 * table of right-aligned rows, one genes file per chromosome with genes, and the error boxes shown
 * when a file cannot be created. StartAndClose runs a Viewer on a temporary program folder, opens
 * the map, shuts down and returns every box the host recorded. An empty result therefore means
 * start-up raised no error. Each test writes _data/colors, _data/chromosomes and _data/genes
 * before that call and reads the outcome back from the folder.
 */
#include "genome/Statistics.h"

#include <gtest/gtest.h>

#include "support/RecordingHost.h"
#include "support/TestSupport.h"
#include "system/FileIo.h"
#include "viewer/Viewer.h"

namespace strandelia {
namespace {

using testing::CrLf;
using testing::RecordingHost;
using testing::TempFolder;
using testing::TestLocation;

// Columns are padded to a minimum width and widen for longer values instead of cutting them. The
// last column is length divided by genes in integer division, so 5000/2 gives 2500 and -5/3 gives
// -1.
TEST(Statistics, RowsRightAlignWithoutCutting) {
  struct Case {
    int number;
    const char* id;
    int32_t length;
    int32_t genes;
    const char* row;
  } cases[] = {
      {1, "chr1", 5000, 2, "  1 chr1    5000    2  2500"},
      {3, "c3", 0, 1, "  3   c3       0    1     0"},
      {100, "X", -5, 3, "100    X      -5    3    -1"},
      {7, "scaffold_7", 123456789, 1, "  7 scaffold_7 123456789    1 123456789"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    // SCOPED_TRACE shows the expected row, so a failing case names itself.
    EXPECT_EQ(StatsRow(c.number, c.id, c.length, c.genes), c.row);
  }
}

// Starts the main window on a program folder and closes it again.
std::vector<std::string> StartAndClose(const TempFolder& folder) {
  RecordingHost host;
  Viewer viewer(host, TestLocation(folder.Path()));
  viewer.Run([&] { viewer.OpenMap(); });
  viewer.Shutdown();
  return host.boxes;
}

TEST(Statistics, StartUpWritesTheTableAndOneGeneFilePerChromosomeWithGenes) {
  TempFolder folder;
  folder.Write("_data/colors", "");
  // Only chr1 and chr4 reach the table, numbered by their line in this file (1 and 4). chr4=12
  // with a trailing blank reads as length 0. chr3=1000=x and chr5 without a length get no gene
  // file even though genes name them. chr2 has no genes, so it gets no row.
  folder.Write("_data/chromosomes",
               CrLf({"chr1=5000", "chr2=3000", "chr3=1000=x", "chr4=12 ", "chr5"}));
  // Gene lines match chromosome ids without regard to letter case, so CHR1 joins chr1's file. The
  // comment line and the blank line are skipped, and extra fields such as note are kept.
  folder.Write("_data/genes",
               CrLf({"# chromosome\tstart\tend\tstrand\tname", "chr1\t1\t100\t+\tg1\tnote",
                     "chr3\t1\t2\t+\tg2", "chr4\t5\t6\t-\tg3", "", "CHR1\t200\t300\t-\tg4",
                     "chr5\t1\t2\t+\tg5"}));
  folder.Write("_stats/chr2.genes.txt", "old\r\n");
  EXPECT_TRUE(StartAndClose(folder).empty());
  EXPECT_EQ(folder.Read("_stats/stats"),
            CrLf({"### chrom length #genes bp/gene", "  1 chr1    5000    2  2500",
                  "  4 chr4       0    1     0", ""}));
  EXPECT_EQ(folder.Read("_stats/chr1.genes.txt"),
            CrLf({"chr1\t1\t100\t+\tg1\tnote", "CHR1\t200\t300\t-\tg4"}));
  EXPECT_EQ(folder.Read("_stats/chr4.genes.txt"), CrLf({"chr4\t5\t6\t-\tg3"}));
  EXPECT_FALSE(folder.Exists("_stats/chr3.genes.txt"));
  EXPECT_FALSE(folder.Exists("_stats/chr5.genes.txt"));
  EXPECT_FALSE(folder.Exists("_stats/chr3=1000.genes.txt"));
  // A chromosome without genes keeps its file from an earlier run.
  EXPECT_EQ(folder.Read("_stats/chr2.genes.txt"), "old\r\n");
  // Start-up still saves an error-log, which is empty when nothing went wrong.
  EXPECT_EQ(folder.Read("_stats/error-log"), "");
}

// A gene file is compared with the gene lines before it is written: one that differs anywhere,
// its line breaks included, is written again; one that holds them is left as it is. Lines that
// follow one another in the genes file are compared as one run, up to a line of another
// chromosome or a break that is not CR LF.
TEST(Statistics, AGeneFileThatDiffersAnywhereIsWrittenAgain) {
  struct Layout {
    const char* name;
    const char* lineBreak;
    int otherChromosomeEvery;  // 0: none
  };
  const Layout layouts[] = {
      {"CR LF", "\r\n", 0},
      {"LF", "\n", 0},
      {"CR LF, another chromosome between", "\r\n", 7},
  };
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.name);
    TempFolder folder;
    folder.Write("_data/colors", "");
    folder.Write("_data/chromosomes", CrLf({"chr1=5000", "chr2=5000"}));
    std::string genes;
    std::string expected;
    // 3000 chr1 lines, with an optional chr2 line after every seventh. The expected chr1 file
    // always has CR LF breaks, whatever break the input uses.
    for (int i = 1; i <= 3000; ++i) {
      const std::string line = "chr1\t" + std::to_string(i) + "\t" + std::to_string(i + 9) +
                               "\t+\tg" + std::to_string(i);
      genes += line + layout.lineBreak;
      expected += line + "\r\n";
      if (layout.otherChromosomeEvery > 0 && i % layout.otherChromosomeEvery == 0) {
        genes += "chr2\t1\t2\t+\th" + std::to_string(i) + layout.lineBreak;
      }
    }
    folder.Write("_data/genes", genes);
    ASSERT_TRUE(StartAndClose(folder).empty());
    ASSERT_EQ(folder.Read("_stats/chr1.genes.txt"), expected);
    const std::string path = folder.Path() + "_stats/chr1.genes.txt";
    // A second start-up on unchanged input must not rewrite the file, so its identity stays the
    // same.
    const std::optional<FileIdentity> kept = IdentityOf(path);
    ASSERT_TRUE(StartAndClose(folder).empty());
    EXPECT_EQ(IdentityOf(path), kept);

    const size_t middle = expected.find("g1500\r\n");
    // Damages the first byte, the CR and the LF after g1500, and the final LF in turn. Each change
    // alone must make start-up write the file again.
    for (const size_t at : {size_t{0}, middle + 5, middle + 6, expected.size() - 1}) {
      std::string damaged = expected;
      damaged[at] = damaged[at] == 'x' ? 'y' : 'x';
      folder.Write("_stats/chr1.genes.txt", damaged);
      ASSERT_TRUE(StartAndClose(folder).empty());
      EXPECT_EQ(folder.Read("_stats/chr1.genes.txt"), expected) << at;
    }
  }
}

TEST(Statistics, OnlyTheFirstThousandChromosomesAreIndexed) {
  TempFolder folder;
  std::string chromosomes;
  // 1001 chromosomes of length 10, one more than the limit of a thousand.
  for (int i = 1; i <= 1001; ++i) chromosomes += "s" + std::to_string(i) + "=10\r\n";
  folder.Write("_data/colors", "");
  folder.Write("_data/chromosomes", chromosomes);
  folder.Write("_data/genes", CrLf({"s1000\t1\t2\t+\ta", "s1001\t1\t2\t+\tb"}));
  EXPECT_TRUE(StartAndClose(folder).empty());
  // s1001 is past the limit, so its gene is neither counted nor written. Row 1000 widens its
  // number column to four digits.
  EXPECT_EQ(folder.Read("_stats/stats"),
            CrLf({"### chrom length #genes bp/gene", "1000 s1000      10    1    10", ""}));
  EXPECT_FALSE(folder.Exists("_stats/s1001.genes.txt"));
}

TEST(Statistics, AnIdThatIsNotAFileNameCannotWriteOutsideTheStatsFolder) {
  // Ids that act as paths. Creating the gene file fails with one box naming the joined path, and
  // the stats table is not written either.
  for (const char* id : {"../escape", "..", "a\\b"}) {
    SCOPED_TRACE(id);
    TempFolder folder;
    folder.Write("_data/colors", "");
    folder.Write("_data/chromosomes", std::string(id) + "=100\r\n");
    folder.Write("_data/genes", std::string(id) + "\t1\t2\t+\tg\r\n");
    const std::vector<std::string> boxes = StartAndClose(folder);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "box error Strandelia: Cannot create file \"" + folder.Path() + "_stats/" +
                            id + ".genes.txt\". Invalid argument.");
    EXPECT_FALSE(folder.Exists("escape.genes.txt"));
    EXPECT_FALSE(folder.Exists("_stats/stats"));
  }
}

TEST(Statistics, AMissingStatsFolderIsReportedAtStartAndAtShutdown) {
  TempFolder folder;
  folder.Write("_data/colors", "");
  folder.Write("_data/chromosomes", "chr1=100\r\n");
  folder.Write("_data/genes", "chr1\t1\t2\t+\tg\r\n");
  // A plain file named _stats stands where the folder should be.
  folder.Write("_stats", "a file in the way");
  const std::vector<std::string> boxes = StartAndClose(folder);
  // Three boxes in order: the folder, the gene file at start-up, and the error-log at shutdown.
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0], "box error Error: Could not create missing Stats Folder!");
  // rfind at position 0 only checks that the box starts with this text, leaving the reason after
  // it free.
  EXPECT_EQ(boxes[1].rfind("box error Strandelia: Cannot create file \"" + folder.Path() +
                               "_stats/chr1.genes.txt\".",
                           0),
            0u);
  EXPECT_EQ(
      boxes[2].rfind(
          "box error Strandelia: Cannot create file \"" + folder.Path() + "_stats/error-log\".", 0),
      0u);
}

}  // namespace
}  // namespace strandelia
