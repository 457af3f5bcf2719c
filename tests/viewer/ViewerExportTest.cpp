/*
 * Runs scripted maps of two chromosomes and one track, saves the genome map, the screen map and
 * snapshots as BMP files, and reads their pixels back. The genome map covers the whole genome at
 * 10,000 pixels wide whatever is zoomed, and saving it leaves the window's picture as it was. The
 * screen map is the whole scrolled picture at full height; the view snapshot is only the visible
 * panel. A failure to write or to draw shows as an error box. The About boxes show the credits
 * file, or a default text when it is missing.
 */
#include <gtest/gtest.h>

#include "support/BatchScript.h"
#include "support/TestSupport.h"

namespace strandelia {
namespace {

using testing::CrLf;
using testing::ReadBmp;
using testing::RunScript;
using testing::TempFolder;

class MapExport : public testing::ScriptedMap {
 protected:
  void SetUp() override {
    WriteGenome("chr1=99999\r\nchr2=50000\r\n");
    // Each track line marks a single nucleotide: chr1 at 100, and chr2 at its last, 50000.
    folder.Write("t/a.posn", CrLf({"#clRed", "chr1\t100\t100", "chr2\t50000\t50000"}));
  }
};

TEST_F(MapExport, TheGenomeMapShowsTheWholeRangeTenThousandPixelsWide) {
  const std::string before = folder.Path() + "before.bmp";
  const std::string after = folder.Path() + "after.bmp";
  // Saving changes nothing on screen: the range and the 28 nt/pixel scale (28000 nucleotides over
  // 1000 pixels) stay as they were, and the before and after snapshots match byte for byte.
  EXPECT_EQ(Run("choose t>a\nchoose File>exagerate\nzoom 2000 30000\nsnapshot " + before +
                "\nscroll 0\nchoose File>Save Genome Map\nrange\nscale\nsnapshot " + after + "\n"),
            "range: 2000 30000\nscale: Scale: 28 nt/pixel\n");
  const auto map = ReadBmp(folder.Path() + "genome_map.bmp");
  ASSERT_EQ(map.width, 10000);
  ASSERT_EQ(map.height, 80);
  // 10 nt per pixel: chr1's row at 100 is column 9, widened by ten columns; chr2 ends at 4999.
  EXPECT_EQ(map.Pixel(8, 30), 0xF5F5DCu);
  for (int x : {9, 18}) EXPECT_EQ(map.Pixel(x, 30), 0xFF0000u);
  EXPECT_EQ(map.Pixel(19, 30), 0xF5F5DCu);
  EXPECT_EQ(map.Pixel(4998, 50), 0xF5F5DCu);
  EXPECT_EQ(map.Pixel(4999, 50), 0xFF0000u);
  EXPECT_EQ(map.Pixel(5008, 50), 0xFF0000u);
  EXPECT_EQ(map.Pixel(5009, 50), 0xFFFFFFu);
  EXPECT_EQ(map.Pixel(100, 20), 0xFFFFFFu);  // separator
  EXPECT_EQ(folder.Read("before.bmp"), folder.Read("after.bmp"));
}

TEST_F(MapExport, TheScreenMapIsThePictureOnScreenAtFullHeight) {
  std::string chromosomes;
  for (int i = 1; i <= 60; ++i) chromosomes += "c" + std::to_string(i) + "=5000\r\n";
  folder.Write("_data/chromosomes", chromosomes);
  const std::string shot = folder.Path() + "shot.bmp";
  EXPECT_EQ(Run("scroll 300\nchoose File>Save Screen Map\nsnapshot " + shot + "\n"), "");
  const auto map = ReadBmp(folder.Path() + "screen_map.bmp");
  // Sixty chromosomes give 62 rows of 20 pixels. The width is the 1000-pixel map minus the
  // 17-pixel scroll bar.
  EXPECT_EQ(map.height, 62 * 20);
  EXPECT_EQ(map.width, 983);
  EXPECT_EQ(folder.Read("screen_map.bmp"), folder.Read("shot.bmp"));
}

TEST_F(MapExport, TheViewSnapshotIsThePanelAsShownWithoutTheScrollBar) {
  std::string chromosomes;
  for (int i = 1; i <= 60; ++i) chromosomes += "c" + std::to_string(i) + "=5000\r\n";
  folder.Write("_data/chromosomes", chromosomes);
  const std::string whole = folder.Path() + "whole.bmp";
  const std::string view = folder.Path() + "view.bmp";
  EXPECT_EQ(Run("scroll 305\nsnapshot " + whole + "\nview-snapshot " + view + "\n"), "");
  const auto map = ReadBmp(whole);
  const auto shown = ReadBmp(view);
  ASSERT_EQ(shown.width, 1000 - 17);
  ASSERT_EQ(shown.height, 700);
  ASSERT_EQ(map.height, 1240);
  // Rows 0 to 699 of the view match rows 305 to 1004 of the whole picture, offset by the amount
  // scrolled.
  for (int y = 0; y < 700; ++y) {
    for (int x : {0, 500, 982})
      ASSERT_EQ(shown.Pixel(x, y), map.Pixel(x, y + 305)) << x << ", " << y;
  }
  EXPECT_EQ(shown.Pixel(3, 0), 0xF5F5DCu);
  EXPECT_EQ(shown.Pixel(3, 15), 0xFFFFFFu) << "separator of a band";
}

TEST_F(MapExport, AnUnwritableFileIsAnErrorBox) {
  // A folder with the file's name makes creating genome_map.bmp fail, and the range stays where it
  // was.
  folder.MakeFolder("genome_map.bmp");
  const std::string out = Run("choose File>Save Genome Map\nrange\n");
  EXPECT_EQ(out, "box error Strandelia: Cannot create file \"" + folder.Path() +
                     "genome_map.bmp\". Is a directory.\nrange: 1 100000\n");
}

// The window's map is drawn again after the genome map, and that drawing fails too when the
// genome map's did: the second failure once ended the program instead of showing one box.
TEST_F(MapExport, ATrackWhoseColourNamesNothingFailsTheGenomeMapWithOneErrorBox) {
  // The colour line names nothing, so drawing the genome map fails, and the window's drawing after
  // it fails the same way. The output holds the box twice and no file is left.
  folder.Write("t/bad.posn", CrLf({"#nonsense", "chr1\t100\t200"}));
  const std::string box = "box error Strandelia: ''nonsense'' is not a valid integer value.\n";
  EXPECT_EQ(Run("choose t>bad\nchoose File>Save Genome Map\nrange\n"),
            box + box + "range: 1 100000\n");
  EXPECT_FALSE(folder.Exists("genome_map.bmp"));
}

TEST(AboutBoxes, ShowTheMapsCreditsAndTheSoftwaresTexts) {
  TempFolder folder;
  folder.Write("_data/chromosomes", "chr1=99999\r\n");
  folder.Write("_data/colors", "");
  const std::string script =
      "choose Help>About strandelia\nabout\nok\nchoose Help>About Strandelia Software\nabout\nok\n";
  EXPECT_EQ(RunScript(folder.Path(), script).out,
            "about:\nAbout strandelia\nstrandelia\nCredits\n\n"
            "Put your credits for the creation of this particular map in the \n"
            "credits file in the _data folder and they will appear here.\n"
            "about:\nAbout Strandelia\nStrandelia Software\nVersion: 2011.08.01\n"
            "Copyright (c) 2011-2026 the Strandelia developers\n"
            "A viewer for the published genome maps of one fungal genome:\n"
            "chromosome bands, data tracks, region reports and sequences.\n"
            "Made by the Strandelia developers.\n");
  // The credits file replaces the default text, with its CRLF breaks shown as lines. An empty file
  // shows nothing below the title.
  folder.Write("_data/credits", "Map of F. demo\r\n\r\nData: the demo consortium");
  EXPECT_EQ(RunScript(folder.Path(), "choose Help>About strandelia\nabout\n").out,
            "about:\nAbout strandelia\nstrandelia\nMap of F. demo\n\nData: the demo consortium\n");
  folder.Write("_data/credits", "");
  EXPECT_EQ(RunScript(folder.Path(), "choose Help>About strandelia\nabout\nclose\n").out,
            "about:\nAbout strandelia\nstrandelia\n");
}

}  // namespace
}  // namespace strandelia
