/*
 * Runs batch scripts through RunScript against a temporary program folder and checks the exit
 * status, standard output, standard error and the error log. Each test first writes a
 * one-chromosome table and an empty colors file. A script runs line by line until quit, an exit,
 * an unknown command or a signal ends it.
 */
#include "batch/BatchRunner.h"

#include <gtest/gtest.h>

#include <csignal>

#include "base/Interruption.h"

#include "support/BatchScript.h"
#include "support/TestSupport.h"

namespace strandelia {
namespace {

using testing::RunScript;
using testing::TempFolder;

TEST(Batch, PrintsBoxesCaptionAndMenu) {
  TempFolder folder;
  folder.Write("_data/chromosomes", "chr1=100\r\n");
  folder.Write("_data/colors", "");
  // A plain file named "temp" blocks the creation of the temp folder, which gives the error box at
  // the top of the output.
  folder.Write("temp", "in the way");
  const auto result =
      RunScript(folder.Path(), "# a comment\n\ncaption\nmenu\nstatus\nquit\ncaption\n");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out,
            "box error Error: Could not create missing Temp Folder!\n"
            "caption: strandelia\n"
            "File\n  New Map...\n  Open Map...\n  Recent Maps [disabled]\n  -\n  Open Track...\n  -\n"
            "  Save Genome Map\n  Save Screen Map\n  Export Figure...\n  -\n  exagerate\n  "
            "-\n  E&xit\n"
            "View\n  Names Beside the Map [checked]\n"
            "Search [disabled]\n  Search...\n  -\n"
            "Reset\n  Undo Last Gene Display\n  Undo Last Zoom\n  Zoom Fully Out\n  Reset\n"
            "Help\n  About strandelia\n  About Strandelia Software\n"
            "status: \n");
  // A run that ends normally leaves the error log empty.
  EXPECT_EQ(folder.Read("_stats/error-log"), "");
}

TEST(Batch, AnUnknownCommandStopsWithStatusTwo) {
  TempFolder folder;
  folder.Write("_data/chromosomes", "chr1=100\r\n");
  folder.Write("_data/colors", "");
  const auto result = RunScript(folder.Path(), "caption\nfly away\ncaption\n");
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, "caption: strandelia\n");
  EXPECT_EQ(result.err, "strandelia: script line 2: fly: unknown command\n");
  EXPECT_TRUE(folder.Exists("_stats/error-log"));
}

TEST(Batch, ExitFromTheFileMenuEndsTheScript) {
  TempFolder folder;
  folder.Write("_data/chromosomes", "chr1=100\r\n");
  folder.Write("_data/colors", "");
  folder.Write("_stats/error-log", "old");
  const auto result = RunScript(folder.Path(), "choose File>Exit\ncaption\n");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "");
  // The old error log is replaced by an empty one even when Exit ends the run.
  EXPECT_EQ(folder.Read("_stats/error-log"), "");
}

TEST(Batch, ASignalStopsTheWorkClosesTheWindowAndEndsWithItsStatus) {
  TempFolder folder;
  folder.Write("_data/chromosomes", "chr1=100\r\n");
  folder.Write("_data/colors", "");
  folder.Write("_stats/error-log", "old");
  // The previous SIGTERM action is saved and restored afterwards, and the interruption is cleared,
  // so later tests run without the handler or the flag.
  struct sigaction previous {};
  sigaction(SIGTERM, nullptr, &previous);
  InterruptBatchOnSignals();
  std::raise(SIGTERM);
  // The signal lands before start-up reads its first file, which stops it there.
  const auto result = RunScript(folder.Path(), "caption\n");
  ClearInterruption();
  sigaction(SIGTERM, &previous, nullptr);
  // The status is 128 plus the signal number, as shells report it.
  EXPECT_EQ(result.status, 128 + SIGTERM);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(folder.Read("_stats/error-log"), "");
}

TEST(Batch, ASnapshotBeforeTheFirstDrawingWritesNothingAndSaysSo) {
  TempFolder folder;
  folder.Write("_data/chromosomes", "chr1=100\r\n");
  folder.Write("_data/colors", "");
  const std::string picture = folder.Path() + "map.bmp";
  // Snapshots taken before timer write nothing; once timer has drawn, the same path gets a picture
  // 1000 pixels wide.
  const auto result = RunScript(folder.Path(), "snapshot " + picture + "\nview-snapshot " +
                                                   picture + "\ntimer\nsnapshot " + picture + "\n");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out,
            "snapshot: nothing is drawn yet, no file written\n"
            "view-snapshot: nothing is drawn yet, no file written\n");
  EXPECT_EQ(testing::ReadBmp(picture).width, 1000);
}

TEST(Batch, ResizeClampsWhatTheGeometryCannotHold) {
  TempFolder folder;
  folder.Write("_data/chromosomes", "chr1=100000\r\n");
  folder.Write("_data/colors", "");
  struct Case {
    const char* size;
    const char* scale;
  };
  // Each case runs timer, then a resize at the extremes of int, then prints the scale for the
  // 100000 nt chromosome.
  const Case cases[] = {
      {"-2147483648 10", "scale: Scale: 0 nt/pixel\n"},
      {"1000 -2147483648", "scale: Scale: 102 nt/pixel\n"},  // a height of 0 shows the scroll bar
      {"2147483647 2147483647", "scale: Scale: 1 nt/pixel\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    const auto result =
        RunScript(folder.Path(), "timer\nresize " + std::string(c.size) + "\nscale\n");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, c.scale);
  }
}

}  // namespace
}  // namespace strandelia
