/*
 * Tests the Viewer class directly against a host that records its message boxes. Each test writes
 * a program folder and builds a Viewer on that host and location. It then drives the viewer
 * through Run with a call such as OpenMap, a timer or resize handler, a menu click, QuickSearch or
 * Shutdown. It checks the controls, menus, picture, recorded boxes and progress, and the files
 * left on disk. The tests cover start-up, progress during long work, and writing the diagnostic
 * buffer at shutdown.
 */
#include "viewer/Viewer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "support/RecordingHost.h"
#include "support/TestSupport.h"

namespace strandelia {
namespace {

using testing::CrLf;
using testing::RecordingHost;
using testing::TempFolder;
using testing::TestLocation;

// A program folder with the two required files and the given genes (none when empty).
void WriteGenome(const TempFolder& folder, const std::string& chromosomes,
                 const std::string& genes) {
  // Writes the chromosome table and a one-line colour table. A genes file is written only when the
  // genes text is not empty.
  folder.Write("_data/chromosomes", chromosomes);
  folder.Write("_data/colors", "x=y\r\n");
  if (!genes.empty()) folder.Write("_data/genes", genes);
}

// The caption is the program file name without ".exe", or the given map name when there is one.
// The title keeps the text up to the first dot with only its first letter in upper case, so
// "fg.map" gives "Fg" and "Yeast S288C" gives "Yeast s288c". Help's first item reads "About" plus
// the caption.
TEST(StartUp, TitlesComeFromTheProgramFileNameOrTheGivenMapFolder) {
  struct Case {
    const char* file;
    const char* mapName;
    const char* caption;
    const char* title;
  } cases[] = {{"/x/map.exe", "", "map", "Map"},
               {"/x/fg.map.exe", "", "fg.map", "Fg"},
               {"/x/GENOME.exe", "", "GENOME", "Genome"},
               {"/x/strandelia", "", "strandelia", "Strandelia"},
               {"/x/strandelia", "fg.map", "fg.map", "Fg"},
               {"/x/strandelia", "Yeast S288C", "Yeast S288C", "Yeast s288c"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.mapName);
    TempFolder folder;
    WriteGenome(folder, "chr1=1000\r\n", "");
    RecordingHost host;
    Viewer viewer(host, ProgramLocation{c.file, folder.Path(), c.mapName});
    viewer.Run([&] { viewer.OpenMap(); });
    EXPECT_EQ(viewer.Controls().Caption(), c.caption);
    EXPECT_EQ(viewer.ApplicationTitle(), c.title);
    EXPECT_EQ(viewer.MenuBar().Find("Help")->Child(0).caption, std::string("About ") + c.caption);
  }
}

TEST(StartUp, LoadsTheGenomeAndSetsTheVisibleRange) {
  TempFolder folder;
  // Blank and space-only lines in the table are skipped, so two chromosomes give a range end of
  // 1000 + 5000 = 6000. The "# header" line is not a gene, and CHR1 is matched to chr1.
  WriteGenome(folder, "chr1=1000\r\n  \r\nchr2=5000\r\n\r\n",
              CrLf({"# header", "chr2\t1\t10\t+\tb1", "chr2\t20\t30\t+\tb2", "chr2\t40\t50\t+\tb3",
                    "chr2\t60\t70\t+\tb4", "CHR1\t1\t5\t+\ta1\textra"}));
  RecordingHost host;
  Viewer viewer(host, TestLocation(folder.Path()));
  viewer.Run([&] { viewer.OpenMap(); });
  EXPECT_TRUE(host.boxes.empty());
  EXPECT_EQ(viewer.Data().ChromosomeCount(), 2);
  EXPECT_EQ(viewer.Data().RangeEnd(), 6000);
  EXPECT_EQ(viewer.FirstNtField().Text(), "1");
  EXPECT_EQ(viewer.FirstNtField().MinValue(), 1);
  // The first-nucleotide field stops short of the end by the narrowest span the overlay width
  // allows.
  EXPECT_EQ(viewer.FirstNtField().MaxValue(),
            6000 - NarrowestSpan(viewer.Map().OverlayRect().width));
  EXPECT_EQ(viewer.LastNtField().Text(), "6000");
  EXPECT_EQ(viewer.LastNtField().MinValue(), 1);
  EXPECT_EQ(viewer.LastNtField().MaxValue(), 6000);
  // chr1 comes first and holds one gene, so that gene is the default.
  EXPECT_EQ(viewer.Controls().GeneIdField().text, "a1");
  EXPECT_TRUE(viewer.Controls().GeneIdField().enabled && viewer.Controls().SearchColour().enabled &&
              viewer.Controls().QuickSearchButton().enabled);
  EXPECT_TRUE(viewer.MenuBar().Find("Search")->enabled);
  EXPECT_TRUE(viewer.Controls().StartupTimer().enabled);
  EXPECT_EQ(viewer.Controls().StartupTimer().interval, 100);
  // The wait depth is back to 0 once start-up returns.
  EXPECT_EQ(host.waitDepth, 0);
}

TEST(StartUp, DefaultGeneIdIsTheMiddleLineOfTheFirstChromosomeWithGenes) {
  struct Case {
    const char* name;
    std::string genes;
    const char* expected;
  } cases[] = {
      {"one gene", CrLf({"chr2\t1\t2\t+\tonly"}), "only"},
      {"four genes take the third",
       CrLf({"chr1\t1\t2\t+\tg1", "chr1\t1\t2\t+\tg2", "chr1\t1\t2\t+\tg3", "chr1\t1\t2\t+\tg4"}),
       "g3"},
      {"four fields are not a gene", CrLf({"chr1\t1\t2\tg1", "chr2\t1\t2\t+\tg2"}), "g2"},
      {"no indexed gene keeps the design text", CrLf({"chrX\t1\t2\t+\tg1"}), "fg00001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    WriteGenome(folder, "chr1=100\r\nchr2=100\r\n", c.genes);
    RecordingHost host;
    Viewer viewer(host, TestLocation(folder.Path()));
    viewer.Run([&] { viewer.OpenMap(); });
    EXPECT_EQ(viewer.Controls().GeneIdField().text, c.expected);
    // Start-up goes on even without an indexed gene.
    EXPECT_TRUE(viewer.MenuBar().Find("Search")->enabled);
    // A stats file is written whenever a genes file is present, even one with no indexed gene.
    EXPECT_TRUE(folder.Exists("_stats/stats"));
  }
}

TEST(StartUp, WithoutGenesTheSearchStaysDisabled) {
  TempFolder folder;
  WriteGenome(folder, "chr1=100\r\n", "");
  RecordingHost host;
  Viewer viewer(host, TestLocation(folder.Path()));
  viewer.Run([&] { viewer.OpenMap(); });
  EXPECT_EQ(viewer.Controls().GeneIdField().text, "fg00001");
  EXPECT_FALSE(viewer.Controls().GeneIdField().enabled ||
               viewer.Controls().SearchColour().enabled ||
               viewer.Controls().QuickSearchButton().enabled);
  EXPECT_FALSE(viewer.MenuBar().Find("Search")->enabled);
  // Without genes, no stats file is written, yet the start-up timer is still enabled.
  EXPECT_FALSE(folder.Exists("_stats/stats"));
  EXPECT_TRUE(viewer.Controls().StartupTimer().enabled);
}

TEST(StartUp, AMissingColourTableStopsStartUpButShutdownStillWorks) {
  TempFolder folder;
  RecordingHost host;
  {
    // The folder is empty, so the colour table cannot be opened. Start-up stops after that one
    // error box, with no chromosomes loaded and the timer off.
    Viewer viewer(host, TestLocation(folder.Path()));
    viewer.Run([&] { viewer.OpenMap(); });
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0], "box error Strandelia: Cannot open file \"" + folder.Path() +
                                 "_data/colors\". No such file or directory.");
    EXPECT_FALSE(viewer.Controls().StartupTimer().enabled);
    EXPECT_EQ(viewer.Data().ChromosomeCount(), 0);
  }
  // Destroying the viewer still creates the folders and writes an empty error log.
  EXPECT_TRUE(folder.Exists("_data"));
  EXPECT_EQ(folder.Read("_stats/error-log"), "");
}

TEST(StartUp, AFileInTheWayOfAWorkspaceFolderIsReported) {
  TempFolder folder;
  WriteGenome(folder, "chr1=100\r\n", "");
  // A plain file named temp blocks that folder. Only it is reported, the other workspace folders
  // are still made, and start-up goes on.
  folder.Write("temp", "not a folder");
  RecordingHost host;
  Viewer viewer(host, TestLocation(folder.Path()));
  viewer.Run([&] { viewer.OpenMap(); });
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0], "box error Error: Could not create missing Temp Folder!");
  EXPECT_TRUE(folder.Exists("_stats"));
  EXPECT_TRUE(folder.Exists("_seqs"));
  EXPECT_TRUE(viewer.Controls().StartupTimer().enabled);
}

TEST(StartUp, RemovesTheTemporaryFilesAKilledRunLeftWhereItWrites) {
  TempFolder folder;
  WriteGenome(folder, "chr1=100\r\n", "");
  // Unfinished files carry the ".strandelia-tmp-" mark. They are placed in the program folder, in
  // temp, _stats, _seqs and _data, in a catalogue folder, and one is a folder named with the mark.
  const char* const strays[] = {
      ".genome_map.bmp.strandelia-tmp-abc123", "temp/.temp.posn.strandelia-tmp-abc123",
      "_stats/.error-log.strandelia-tmp-abc123", "_seqs/.chr1_1-10.fasta.strandelia-tmp-abc123"};
  for (const char* stray : strays) folder.Write(stray, "partial");
  // The import commands write into the data folder and the catalogue folders.
  const char* const importStrays[] = {"_data/.genes.strandelia-tmp-abc123",
                                      "reads/rna/.day1.posn.strandelia-tmp-abc123",
                                      ".genes.strandelia-tmp-abc123/genes.posn"};
  for (const char* stray : importStrays) folder.Write(stray, "partial");
  folder.Write("reads/rna/day1.posn", "#clRed\r\n");
  RecordingHost host;
  Viewer viewer(host, TestLocation(folder.Path()));
  viewer.Run([&] { viewer.OpenMap(); });
  EXPECT_EQ(host.boxes, std::vector<std::string>{});
  for (const char* stray : strays) EXPECT_FALSE(folder.Exists(stray)) << stray;
  for (const char* stray : importStrays) EXPECT_FALSE(folder.Exists(stray)) << stray;
  // The finished track beside a stray file is kept, and no box is shown.
  EXPECT_TRUE(folder.Exists("reads/rna/day1.posn"));
}

TEST(StartUp, NothingIsWrittenThroughAWorkspaceFolderThatIsALink) {
  TempFolder outside;
  outside.Write("error-log", "kept");
  outside.Write(".stats.strandelia-tmp-abc123", "not ours to remove");
  TempFolder folder;
  WriteGenome(folder, "chr1=100\r\n", "chr1\t1\t10\t+\tg1\r\n");
  for (const char* name : {"_stats", "temp", "_seqs"})
    ASSERT_EQ(::symlink(outside.Path().c_str(), (folder.Path() + name).c_str()), 0);
  RecordingHost host;
  {
    Viewer viewer(host, TestLocation(folder.Path()));
    viewer.Run([&] { viewer.OpenMap(); });
    viewer.SetGeneIdText("g1");
    viewer.Run([&] { viewer.QuickSearch(); });
  }
  const std::string refused =
      "\" is a link or lies outside the program folder: nothing is written "
      "through it.";
  // Start-up reports temp, _stats and _seqs under "Error:". The quick search and the shutdown at
  // the end of the scope add three "Strandelia:" boxes, for _stats, temp and _stats.
  EXPECT_EQ(
      host.boxes,
      (std::vector<std::string>{
          "box error Error: The workspace folder \"" + folder.Path() + "temp/" + refused,
          "box error Error: The workspace folder \"" + folder.Path() + "_stats/" + refused,
          "box error Error: The workspace folder \"" + folder.Path() + "_seqs/" + refused,
          "box error Strandelia: The workspace folder \"" + folder.Path() + "_stats/" + refused,
          "box error Strandelia: The workspace folder \"" + folder.Path() + "temp/" + refused,
          "box error Strandelia: The workspace folder \"" + folder.Path() + "_stats/" + refused}));
  EXPECT_EQ(outside.Read("error-log"), "kept");
  EXPECT_FALSE(outside.Exists("stats"));
  EXPECT_FALSE(outside.Exists("temp.posn"));
  // The outside folder is left as it was: the log is unchanged, no stats or track file is written,
  // and its own stray file is not removed.
  EXPECT_TRUE(outside.Exists(".stats.strandelia-tmp-abc123"));
}

TEST(StartUp, TheMapIsDrawnOnlyAfterTheTimer) {
  TempFolder folder;
  WriteGenome(folder, "chr1=11999\r\n", "");
  RecordingHost host;
  Viewer viewer(host, TestLocation(folder.Path()));
  viewer.SetPanelClientSize(1000, 700);
  viewer.Run([&] { viewer.OpenMap(); });
  // A resize before the timer fires draws nothing, so RedrawCount stays at 0.
  viewer.Run([&] { viewer.OnPanelResized(); });
  EXPECT_EQ(viewer.RedrawCount(), 0);
  viewer.Run([&] { viewer.OnStartupTimer(); });
  EXPECT_FALSE(viewer.Controls().StartupTimer().enabled);
  EXPECT_EQ(viewer.RedrawCount(), 1);
  // 11,999 nt over 1,000 columns gives 12 nt per pixel.
  EXPECT_EQ(viewer.Map().ScaleText(), "Scale: 12 nt/pixel");
  EXPECT_EQ(viewer.Picture().Width(), 1000);
  EXPECT_EQ(viewer.Picture().Height(), 60);
}

// A host on whose clock every reading is a tenth of a second later, so that any work shows its
// progress.
class SlowClockHost : public RecordingHost {
 public:
  // Records each progress report as "task done/total", and each end as "end".
  void ShowProgress(const std::string& task, long long done, long long total) override {
    progress.push_back(task + " " + std::to_string(done) + "/" + std::to_string(total));
  }
  void EndProgress() override { progress.push_back("end"); }
  // Each reading moves the clock on 100 ms from its default starting point. The time is mutable so
  // that the const method can advance it.
  std::chrono::steady_clock::time_point Now() const override {
    fNow += std::chrono::milliseconds(100);
    return fNow;
  }

  std::vector<std::string> progress;

 private:
  mutable std::chrono::steady_clock::time_point fNow;
};

TEST(LongWork, TheFirstReadOfATrackAndTheGenomeExportShowProgress) {
  TempFolder folder;
  WriteGenome(folder, "chr1=100000\r\n", "");
  const std::string rows = CrLf({"#clRed", "#", "chr1\t100\t500", "chr1\t900\t2000"});
  folder.Write("t/a.posn", rows);
  SlowClockHost host;
  Viewer viewer(host, TestLocation(folder.Path()));
  viewer.SetPanelClientSize(1000, 700);
  viewer.Run([&] { viewer.OpenMap(); });
  viewer.Run([&] { viewer.OnStartupTimer(); });
  ASSERT_TRUE(host.progress.empty());

  viewer.Run([&] { viewer.MenuBar().Find("t")->Find("a")->Click(); });
  // Progress is counted in bytes of the file, so the one report shows the whole file size as both
  // done and total.
  const std::string size = std::to_string(rows.size());
  EXPECT_EQ(host.progress,
            (std::vector<std::string>{"Reading a.posn " + size + "/" + size, "end"}));

  host.progress.clear();
  viewer.Run([&] { viewer.RedrawMap(); });
  EXPECT_TRUE(host.progress.empty()) << "a track read once is not read again";

  // The height of the saved picture is both done and total, because the export is written in one
  // strip.
  viewer.Run([&] { viewer.MenuBar().Find("File")->Find("Save Genome Map")->Click(); });
  const std::string height =
      std::to_string(testing::ReadBmp(folder.Path() + "genome_map.bmp").height);
  EXPECT_EQ(host.progress,
            (std::vector<std::string>{"Saving genome_map.bmp " + height + "/" + height, "end"}))
      << "the export is written in one strip";
  EXPECT_EQ(host.boxes, std::vector<std::string>{});
}

TEST(Shutdown, WritesTheDiagnosticBufferOnce) {
  TempFolder folder;
  WriteGenome(folder, "chr1=100\r\n", "");
  RecordingHost host;
  Viewer viewer(host, TestLocation(folder.Path()));
  viewer.Run([&] { viewer.OpenMap(); });
  viewer.DiagnosticLines().Add("entry");
  // Shutdown writes the buffered lines to _stats/error-log with CR LF endings.
  viewer.Shutdown();
  EXPECT_EQ(folder.Read("_stats/error-log"), "entry\r\n");
  viewer.DiagnosticLines().Add("later");
  // A second shutdown writes nothing, so a line added after the first one never reaches the log.
  viewer.Shutdown();
  EXPECT_EQ(folder.Read("_stats/error-log"), "entry\r\n");
}

}  // namespace
}  // namespace strandelia
