/*
 * Runs batch scripts against a map in a temporary folder and checks what they print: the visible
 * range from first to last, the zoom history, the menus, the tracks and the redraw counts. The
 * genome ends at 100,000 and the map is 1000 pixels wide, so W div 16 is 62 and the narrowest
 * range shown spans 63 nucleotides. Zoom records the range as asked but shows the clamped and
 * widened one, and Undo Last Zoom steps back through that history. A seeded random test checks
 * that every printed range stays inside the genome.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>

#include "support/BatchScript.h"
#include "support/TestSupport.h"

namespace strandelia {
namespace {

using testing::CrLf;
using testing::RunScript;
using testing::TempFolder;

// A genome whose range ends at 100,000, shown on a 1000-pixel map: W is 1000 after the first
// drawing (and the overlay's design width 677 while the genome loads).
class VisibleRange : public testing::ScriptedMap {
 protected:
  void SetUp() override { WriteGenome("chr1=99999\r\n"); }
};

TEST_F(VisibleRange, ZoomSetsFirstThenLastAndRecordsWhatWasAsked) {
  struct Case {
    const char* name;
    const char* script;
    const char* out;
  } cases[] = {
      {"first below 1 shows and records 1", "zoom -5 5000\nrange\nhistory\nredraws\n",
       "range: 1 5000\nhistory:\n1\t5000\nredraws: 2\n"},
      {"a range narrower than the map is shown as asked",
       "zoom 5000 5500\nrange\nhistory\nredraws\n",
       "range: 5000 5500\nhistory:\n5000\t5500\nredraws: 3\n"},
      {"a range narrower than W div 16 + 1 widens to the right", "zoom 5000 5010\nrange\nhistory\n",
       "range: 5000 5062\nhistory:\n5000\t5010\n"},
      {"first is cut to the old last - W div 16",
       "zoom 1 20000\nzoom 30000 40000\nrange\nhistory\n",
       "range: 19938 40000\nhistory:\n1\t20000\n30000\t40000\n"},
      {"the range shown redraws nothing", "zoom 1 100000\nredraws\nhistory\n",
       "redraws: 1\nhistory:\n1\t100000\n"},
      {"last beyond the genome shows the genome's end", "zoom 1 200000\nrange\nhistory\n",
       "range: 1 100000\nhistory:\n1\t200000\n"},
  };
  // After zoom 1..20000, zoom 30000 40000 cuts first to the old last minus 62, giving 19938. A
  // zoom of 5000 5010 is narrower than 63, so last widens to 5062.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Run(c.script), c.out);
  }
}

// Undo drops the newest entry and shows the one before it. Once no entry is left, it zooms fully
// out with an empty history, and the three items above Reset are then disabled.
TEST_F(VisibleRange, UndoLastZoomGoesBackAndZoomsFullyOutAfterTheLastEntry) {
  EXPECT_EQ(Run("zoom 1000 20000\nzoom 5000 10000\nchoose Reset>Undo Last Zoom\nrange\nhistory\n"
                "choose Reset>Undo Last Zoom\nrange\nhistory\n"),
            "range: 1000 20000\nhistory:\n1000\t20000\nrange: 1 100000\nhistory:\n");
  const std::string out = Run("zoom 1000 20000\nchoose Reset>Undo Last Zoom\nchoose Reset\nmenu\n");
  EXPECT_NE(out.find("Reset\n  Undo Last Gene Display [disabled]\n  Undo Last Zoom [disabled]\n"
                     "  Zoom Fully Out [disabled]\n  Reset\n"),
            std::string::npos);
}

// Reset>Reset removes the track and shows the whole genome but keeps both entries, so a later undo
// returns to 1000 20000.
TEST_F(VisibleRange, ResetRemovesTracksAndKeepsTheHistory) {
  folder.Write("t/a.posn", "");
  const std::string out =
      Run("choose t>a\nzoom 1000 20000\nzoom 2000 30000\nchoose Reset\nmenu\nchoose "
          "Reset>Reset\ntracks\nrange\nhistory\n"
          "choose Reset>Undo Last Zoom\nrange\n");
  EXPECT_NE(
      out.find("Reset\n  Undo Last Gene Display\n  Undo Last Zoom\n  Zoom Fully Out\n  Reset\n"),
      std::string::npos);
  EXPECT_NE(
      out.find("tracks:\nrange: 1 100000\nhistory:\n1000\t20000\n2000\t30000\nrange: 1000 20000\n"),
      std::string::npos);
}

// With no track the undo is disabled; with two tracks it removes only b, the newer one.
TEST_F(VisibleRange, UndoLastGeneDisplayRemovesTheNewestTrack) {
  folder.Write("t/a.posn", "");
  folder.Write("t/b.posn", "");
  // With no track the Reset menu offers no undo.
  EXPECT_EQ(Run("choose Reset>Undo Last Gene Display\nchoose t>a\nchoose t>b\n"
                "choose Reset>Undo Last Gene Display\ntracks\n"),
            "disabled: Reset>Undo Last Gene Display\ntracks:\nt\\a.posn\n");
}

// With no track to remove, UndoLastTrack still redraws and sends a picture, so both counters reach
// 2.
TEST(UndoLastTrack, WithNoTrackOnlyRedraws) {
  TempFolder folder;
  folder.Write("_data/chromosomes", "chr1=99999\r\n");
  folder.Write("_data/colors", "");
  testing::RecordingHost host;
  Viewer viewer(host, testing::TestLocation(folder.Path()));
  viewer.Run([&] { viewer.OpenMap(); });
  viewer.Run([&] { viewer.OnStartupTimer(); });
  viewer.Run([&] { viewer.UndoLastTrack(); });
  EXPECT_EQ(viewer.RedrawCount(), 2);
  EXPECT_EQ(host.pictures, 2);
}

TEST_F(VisibleRange, TypingIsUsedAsTypedUntilTheFieldIsLeft) {
  // The x is refused with a beep, so last reads 50. An emptied last field stays empty even after
  // leaving the field.
  EXPECT_EQ(Run("type-last 5x0\nrange\nredraws\n"), "beep\nrange: 1 50\nredraws: 3\n");
  // Deleting every digit reads as the minimum: 1 + W div 16 after the first change of first.
  EXPECT_EQ(Run("type-first 2000\ntype-last\nrange\nleave-last\nrange\n"),
            "range: 2000 \nrange: 2000 \n");
  // A lone sign also stays as typed. In the next script, first 99999 is cut to 100000 minus 677
  // div 16, which is 99958.
  EXPECT_EQ(Run("type-last -\nrange\nleave-last\nrange\n"), "range: 1 -\nrange: 1 -\n");
  // The limit was coupled while the genome loaded, with the overlay's design width.
  EXPECT_EQ(Run("type-first 99999\nleave-first\nrange\n"), "range: 99958 100000\n");
}

TEST_F(VisibleRange, ArrowsStepByAThousandWithinTheCoupledLimits) {
  // First steps from 1 to 1001, and later to 3001 after three steps. Last would step down to 2500,
  // but its minimum is coupled to first plus 62, so it stops at 3063.
  EXPECT_EQ(
      Run("up-first\nrange\nzoom 1 3500\nup-first\nup-first\nup-first\nrange\ndown-last\nrange\n"),
      "range: 1001 100000\nrange: 3001 3500\nrange: 3001 3063\n");
}

// Redraws nest, so counts rise by more than one per command. Each of the six redraws made with the
// track logs the chrX line once.
TEST_F(VisibleRange, NestedRedrawsRepeatTheDiagnosticsOfEachRedraw) {
  folder.Write("t/a.posn", CrLf({"chrX\t1\t2"}));
  EXPECT_EQ(Run("choose t>a\nredraws\nzoom 5000 5500\nredraws\nchoose Reset>Zoom Fully "
                "Out\nredraws\nquit\n"),
            "redraws: 2\nredraws: 4\nredraws: 7\n");
  const std::string entry =
      "DrawGene: This chromosome is not drawn: chrom id unrecognised:\r\nchrX\t1\t2\r\n\r\n";
  std::string expected;
  for (int i = 0; i < 6; ++i) expected += entry;
  EXPECT_EQ(folder.Read("_stats/error-log"), expected);
}

// Each choice of exagerate redraws once and flips its check mark. The last unchecked line in the
// output comes after the second redraw count.
TEST_F(VisibleRange, ExagerateTogglesAndRedraws) {
  const std::string out =
      Run("choose File>exagerate\nredraws\nmenu\nchoose File>exagerate\nredraws\nmenu\n");
  EXPECT_EQ(out.find("redraws: 2\n"), 0u);
  EXPECT_NE(out.find("  exagerate [checked]\n"), std::string::npos);
  EXPECT_NE(out.find("redraws: 3\n"), std::string::npos);
  EXPECT_EQ(out.rfind("  exagerate\n"), out.find("  exagerate\n", out.find("redraws: 3")));
}

// A narrow locus is centred in a 63-nucleotide range and moved back inside the genome; for
// example, chr1:50000-50010, centred on 50005, gives 49974 to 50036.
TEST_F(VisibleRange, NoWayButTypingPutsTheRangeOutsideTheGenome) {
  struct Case {
    const char* name;
    const char* script;
    const char* out;
  } cases[] = {
      {"a locus narrower than the narrowest range is centred and kept inside",
       "goto chr1:5-5\nrange\n", "range: 1 63\n"},
      {"the same at the genome's end", "goto chr1:99990-99999\nrange\n", "range: 99938 100000\n"},
      {"a narrow locus in the middle", "goto chr1:50000-50010\nrange\n", "range: 49974 50036\n"},
      {"a zoom narrower than the map right after the start, then another",
       "zoom 1 100\nzoom 1 5000\nrange\nchoose Reset>Undo Last Zoom\nrange\n",
       "range: 1 5000\nrange: 1 100\n"},
      {"a zoom at the genome's end, then panning right",
       "zoom 99500 100000\npan 10\npan 10\nrange\n", "range: 99500 100000\n"},
      {"a map resized narrower than the coupling was made for",
       "resize 100 700\nzoom 1 200\nresize 1000 700\nzoom 1 5000\ngoto chr1:10-20\nrange\n",
       "range: 1 63\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Run(c.script), c.out);
  }
}

// Random runs of what moves the range, at random map widths: after each, the fields hold a
// range inside the genome.
TEST_F(VisibleRange, RandomMovesKeepTheRangeInsideTheGenome) {
  // A fixed seed makes the scripts the same on every run, so a failure repeats.
  std::mt19937 random(11);
  const auto number = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  for (int run = 0; run < 40; ++run) {
    std::string script;
    for (int step = 0; step < 30; ++step) {
      switch (number(0, 6)) {
        case 0:
          script += "resize " + std::to_string(number(1, 3000)) + " 700\n";
          break;
        case 1:
          script += "zoom " + std::to_string(number(-2000, 120000)) + " " +
                    std::to_string(number(-2000, 120000)) + "\n";
          break;
        case 2:
          script += "goto chr1:" + std::to_string(number(1, 99999)) + "-" +
                    std::to_string(number(1, 120000)) + "\n";
          break;
        case 3:
          script += "pan " + std::to_string(number(-30, 30)) + "\n";
          break;
        case 4:
          script += "choose Reset>Undo Last Zoom\n";
          break;
        case 5:
          script += "goto chr1:" + std::to_string(number(1, 99999)) + "\n";
          break;
        default:
          script += number(0, 1) ? "up-first\n" : "down-last\n";
      }
      script += "range\n";
    }
    SCOPED_TRACE(script);
    std::istringstream out(Run(script));
    for (std::string line; std::getline(out, line);) {
      // Only "range: " lines are checked; each must lie within 1 to 100000 with first not above
      // last.
      if (line.rfind("range: ", 0) != 0) continue;
      int first = 0;
      int last = 0;
      ASSERT_EQ(std::sscanf(line.c_str(), "range: %d %d", &first, &last), 2) << line;
      ASSERT_GE(first, 1) << line;
      ASSERT_LE(last, 100000) << line;
      ASSERT_LE(first, last) << line;
    }
  }
}

// Typed fields may hold nucleotides below 1. A drag over them is refused with a warning box, and
// _seqs stays empty.
TEST_F(VisibleRange, ASelectionOutsideTheGenomeIsRefusedAndNothingIsWritten) {
  folder.Write("_data/chr1.fasta", ">chr1\r\nACGT\r\n");
  // A typed range shows nucleotides below 1: a drag over them selects none of the genome.
  EXPECT_EQ(Run("type-first -50000\ntype-last -40000\ndrag 10 25 100 25 -\n"),
            "box warning Warning: The selection (nucleotides -49900 to -48991) lies outside the "
            "genome, which runs from 1 to 100000: nothing is listed.\n");
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path() + "_seqs"));
}

}  // namespace
}  // namespace strandelia
