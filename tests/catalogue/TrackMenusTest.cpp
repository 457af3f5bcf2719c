/*
 * Checks how the folders of the program folder become the track menus: which folders and files
 * show, their order and names, hidden items, links and special files. It also covers the walk's
 * limits, refreshing after changes and choosing tracks. Most tests read the menus from the batch
 * "menu" command, cut down by CatalogueMenus. Others build them straight into a MenuItem bar with
 * AddCatalogueMenus, which returns an optional warning and can record the walked folders for
 * AnyFolderChanged.
 */
#include "catalogue/TrackMenus.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "support/BatchScript.h"
#include "support/TestSupport.h"

namespace strandelia {
namespace {

using testing::RunScript;
using testing::TempFolder;

// The catalogue part of the menu: everything between "Search" and "Reset".
std::string CatalogueMenus(const std::string& menu) {
  // The catalogue starts after the first separator line that follows the Search menu; 5 is the
  // length of "\n  -\n". It ends before "Reset\n", so a map without track folders gives an empty
  // string.
  const size_t begin = menu.find("\n  -\n", menu.find("\nSearch")) + 5;
  return menu.substr(begin, menu.find("Reset\n") - begin);
}

class TrackMenus : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.Write("_data/chromosomes", "chr1=1000\r\n");
    folder.Write("_data/colors", "");
  }
  // Each call is a fresh start of the program, so a folder created by one start can show at the
  // next.
  std::string Menu() { return CatalogueMenus(RunScript(folder.Path(), "menu\n").out); }

  TempFolder folder;
};

// Only the last backslash-separated part counts, and a trailing dot gives an empty extension.
TEST(ExtensionOf, IsTheTextAfterTheLastDot) {
  EXPECT_EQ(ExtensionOf("a.b.posn"), "posn");
  EXPECT_EQ(ExtensionOf("notes"), "");
  EXPECT_EQ(ExtensionOf("name."), "");
  EXPECT_EQ(ExtensionOf("dir.x\\file"), "");
  EXPECT_EQ(ExtensionOf("genes\\arrays\\chip1.expr"), "expr");
}

TEST_F(TrackMenus, FoldersAreSortedIgnoringCaseAndUnderscoreOrDotNamesAreLeftOut) {
  for (const char* name :
       {"Beta/t.posn", "alpha/t.posn", "Gamma/t.posn", "_archive/t.posn", ".svn/t.posn",
        "alpha/_old.posn", "alpha/.hidden/t.posn", "alpha/Zed.graph", "alpha/b.BLAST"}) {
    folder.Write(name, "");
  }
  // Folders sort ignoring case, and items drop their extension. Names starting with "_" or "." are
  // left out at any level.
  EXPECT_EQ(Menu(), "alpha\n  b\n  t\n  Zed\nBeta\n  t\nGamma\n  t\n");
}

TEST_F(TrackMenus, SubFoldersBecomeSubmenusAndOtherFilesAreHidden) {
  folder.Write("genes/all.posn", "");
  folder.Write("genes/arrays/chip1.expr", "");
  folder.Write("genes/docs/readme.txt", "");
  folder.Write("genes/readme.txt", "");
  folder.Write("genes/a.b.posn", "");
  folder.Write("genes/x.POSN", "");
  folder.MakeFolder("genes/old.posn");
  folder.MakeFolder("empty");
  // Files that are not tracks show with their full name and as hidden; the folder named "old.posn"
  // shows as "old".
  EXPECT_EQ(Menu(),
            "empty\n"
            "genes\n  a.b\n  all\n  arrays\n    chip1\n  docs\n    readme.txt [hidden]\n  old\n"
            "  readme.txt [hidden]\n  x\n");
  const auto result = RunScript(folder.Path(),
                                "choose genes>arrays>chip1\nchoose genes>x\nchoose "
                                "genes>a.b\nchoose genes>arrays>chip1\ntracks\n");
  // chip1 was chosen first and again last, so it is listed once, at the end. The file written as
  // x.POSN is listed with a lower-case extension.
  EXPECT_EQ(result.out, "tracks:\ngenes\\x.posn\ngenes\\a.b.posn\ngenes\\arrays\\chip1.expr\n");
}

TEST_F(TrackMenus, OnlyRealWritableFoldersAtTheTopBecomeMenus) {
  folder.Write("locked/t.posn", "");
  folder.Write("open/locked/t.posn", "");
  ::chmod((folder.Path() + "locked").c_str(), 0555);
  ::chmod((folder.Path() + "open/locked").c_str(), 0555);
  ASSERT_EQ(::symlink((folder.Path() + "open").c_str(), (folder.Path() + "linked").c_str()), 0);
  // The read-only top folder and the top-level link are left out, while the read-only folder
  // inside "open" stays.
  EXPECT_EQ(Menu(), "open\n  locked\n    t\n");
  ::chmod((folder.Path() + "locked").c_str(), 0755);
  ::chmod((folder.Path() + "open/locked").c_str(), 0755);
}

TEST_F(TrackMenus, ALinkBackToAnEnclosingFolderIsNotFollowedAgain) {
  folder.Write("genes/sub/t.posn", "");
  ASSERT_EQ(::symlink("..", (folder.Path() + "genes/sub/up").c_str()), 0);
  ASSERT_EQ(::symlink("../..", (folder.Path() + "genes/sub/top").c_str()), 0);
  // Links up to enclosing folders show as hidden items and are not walked.
  EXPECT_EQ(Menu(), "genes\n  sub\n    t\n    top [hidden]\n    up [hidden]\n");
}

TEST_F(TrackMenus, ALinkToTheRootIsNotWalked) {
  folder.Write("cat/t.posn", "");
  ASSERT_EQ(::symlink("/", (folder.Path() + "cat/root").c_str()), 0);
  const auto result = RunScript(folder.Path(), "menu\n");
  EXPECT_EQ(CatalogueMenus(result.out), "cat\n  root [hidden]\n  t\n");
  // The link is listed as hidden, and no message box appears.
  EXPECT_EQ(result.out.find("box"), std::string::npos);
}

TEST_F(TrackMenus, LinksThatFanOutWalkEachFolderOnce) {
  // Two links per level to the next folder: walked link by link, the menu would double with
  // every level.
  constexpr int kLevels = 30;
  for (int level = 0; level < kLevels; ++level) {
    const std::string here = "cat/d" + std::to_string(level) + "/";
    folder.Write(here + "t.posn", "");
    for (const char* link : {"x", "y"}) {
      ASSERT_EQ(::symlink(("../d" + std::to_string(level + 1)).c_str(),
                          (folder.Path() + here + link).c_str()),
                0);
    }
  }
  folder.Write("cat/d" + std::to_string(kLevels) + "/t.posn", "");
  MenuItem bar;
  // The default limits apply here, and no warning comes back.
  const auto warning = AddCatalogueMenus(bar, folder.Path(), {});
  EXPECT_FALSE(warning) << *warning;
  // The first link of each level leads on; the second finds its folder walked already.
  const MenuItem* item = bar.Find("cat")->Find("d0");
  for (int level = 0; level < kLevels; ++level) {
    ASSERT_NE(item, nullptr);
    // The count of 3 is t, x and y at each level; y is hidden because x already reached the same
    // folder.
    ASSERT_EQ(item->Count(), 3) << level;
    EXPECT_FALSE(item->Find("y")->visible);
    item = item->Find("x");
  }
  // Met through the links first, d1 to d30 show nothing more where they lie themselves.
  EXPECT_FALSE(bar.Find("cat")->Find("d1")->visible);
}

TEST_F(TrackMenus, ALinkToAnotherCatalogueFolderShowsNothing) {
  folder.Write("a/t.posn", "");
  folder.Write("b/u.posn", "");
  ASSERT_EQ(::symlink("../b", (folder.Path() + "a/b").c_str()), 0);
  // The folder b shows only in its own place.
  EXPECT_EQ(Menu(), "a\n  b [hidden]\n  t\nb\n  u\n");
}

TEST_F(TrackMenus, FifosSocketsAndDevicesAreNeverTracks) {
  folder.Write("cat/t.posn", "");
  ASSERT_EQ(::mkfifo((folder.Path() + "cat/fifo.posn").c_str(), 0600), 0);
  ASSERT_EQ(::symlink("/dev/zero", (folder.Path() + "cat/zero.graph").c_str()), 0);
  ASSERT_EQ(::symlink("t.posn", (folder.Path() + "cat/link.posn").c_str()), 0);
  // A link to a plain file is a track. A fifo and a link to a device show hidden, under their full
  // names.
  EXPECT_EQ(Menu(), "cat\n  fifo.posn [hidden]\n  link\n  t\n  zero.graph [hidden]\n");
}

TEST_F(TrackMenus, TheWalkStopsAtItsLimitsWithOneWarningNamingTheFolder) {
  for (const char* name : {"a/1.posn", "a/2.posn", "b/sub/1.posn", "b/sub/2.posn", "c/1.posn"})
    folder.Write(name, "");
  MenuItem bar;
  // The limits {4, 64} allow 4 entries and 64 levels. The walk stops at "b/sub/", and a single
  // warning names that folder.
  const auto warning = AddCatalogueMenus(bar, folder.Path(), {}, {4, 64});
  ASSERT_TRUE(warning);
  EXPECT_EQ(*warning, "The track menus stop at the folder \"" + folder.Path() +
                          "b/sub/\": the menus hold at most 4 entries.");
  std::string deep = "deep";
  for (int i = 0; i < 70; ++i) deep += "/d";
  folder.Write(deep + "/t.posn", "");
  const auto result = RunScript(folder.Path(), "menu\n");
  std::string stop = "deep";
  // With the default limits the run stops 64 "/d" levels below "deep" and names that folder in a
  // warning box.
  for (int i = 0; i < 64; ++i) stop += "/d";
  EXPECT_NE(result.out.find("box warning Warning: The track menus stop at the folder \"" +
                            folder.Path() + stop + "/\": folders nest at most 64 levels deep.\n"),
            std::string::npos)
      << result.out;
}

// The walk's stamps tell a change in any folder it read; the menus then come in line with a fresh
// walk, keeping the items of what is still there, and the item the user is opening.
TEST_F(TrackMenus, RefreshedMenusKeepWhatStaysAndTakeWhatCameOrWent) {
  for (const char* name : {"a/1.posn", "a/sub/2.posn", "a/sub/3.posn", "b/x.graph"}) {
    folder.Write(name, "");
  }
  MenuItem bar;
  std::vector<WalkedFolder> walked;
  // The walked list starts with the program folder, and right after the walk no folder counts as
  // changed.
  AddCatalogueMenus(bar, folder.Path(), {}, {}, &walked);
  ASSERT_EQ(walked.front().path, folder.Path());
  EXPECT_FALSE(AnyFolderChanged(walked));
  MenuItem* a = bar.Find("a");
  MenuItem* sub = a->Find("sub");
  MenuItem* one = a->Find("1");
  MenuItem* b = bar.Find("b");

  folder.Write("a/sub/4.posn", "");
  ASSERT_EQ(
      std::rename((folder.Path() + "b/x.graph").c_str(), (folder.Path() + "b/x.posn").c_str()), 0);
  EXPECT_TRUE(AnyFolderChanged(walked));
  MenuItem fresh;
  AddCatalogueMenus(fresh, folder.Path(), {}, {});
  // The refresh returns true and keeps the same MenuItem objects for what stayed, so pointers
  // taken earlier still hold. The new file is appended as sub's third child.
  EXPECT_TRUE(RefreshCatalogueMenus(bar, 0, bar.Count(), fresh));
  ASSERT_EQ(bar.Count(), 2);
  EXPECT_EQ(&bar.Child(0), a);
  EXPECT_EQ(&bar.Child(1), b);
  EXPECT_EQ(a->Find("sub"), sub);
  EXPECT_EQ(a->Find("1"), one);
  ASSERT_EQ(sub->Count(), 3);
  EXPECT_EQ(sub->Child(2).name, "4.posn");
  // Item names keep their extension, so renaming x.graph to x.posn replaces the item.
  EXPECT_EQ(b->Child(0).name, "x.posn") << "a track of another kind is another item";

  // Nothing changed: nothing moves.
  MenuItem same;
  AddCatalogueMenus(same, folder.Path(), {}, {});
  EXPECT_FALSE(RefreshCatalogueMenus(bar, 0, bar.Count(), same));

  // A folder gone goes, unless it holds the item being opened.
  std::filesystem::remove_all(folder.Path() + "a/sub");
  std::filesystem::remove_all(folder.Path() + "b");
  MenuItem gone;
  AddCatalogueMenus(gone, folder.Path(), {}, {});
  // sub is passed as the item being opened, so it stays while b goes.
  EXPECT_TRUE(RefreshCatalogueMenus(bar, 0, bar.Count(), gone, sub));
  ASSERT_EQ(bar.Count(), 1);
  EXPECT_EQ(a->Find("sub"), sub);
}

TEST_F(TrackMenus, NamesWithAmpersandsKeepThem) {
  folder.Write("R&D/a&b.posn", "#clRed\r\nchr1\t1\t2\r\n");
  const auto result = RunScript(folder.Path(), "menu\nchoose R&D>a&b\ntracks\n");
  EXPECT_NE(result.out.find("R&D\n  a&b\n"), std::string::npos);
  EXPECT_NE(result.out.find("tracks:\nR&D\\a&b.posn\n"), std::string::npos);
  // "&" stays literal in menu names and track paths instead of being taken as a mark, and no box
  // appears.
  EXPECT_EQ(result.out.find("box"), std::string::npos);
}

TEST_F(TrackMenus, ChoosingATrackAgainMovesItToTheEnd) {
  folder.Write("t/A.posn", "");
  folder.Write("t/B.posn", "");
  const auto result =
      RunScript(folder.Path(), "choose t>A\nchoose t>B\nchoose t>A\ntracks\nchoose t>A\ntracks\n");
  // Choosing A again when it is already last leaves the order unchanged.
  EXPECT_EQ(result.out, "tracks:\nt\\B.posn\nt\\A.posn\ntracks:\nt\\B.posn\nt\\A.posn\n");
}

TEST_F(TrackMenus, ATempFolderCreatedAtStartHasNoMenuUntilTheNextStart) {
  // The first start creates temp too late for its menus; the second start lists it, empty.
  EXPECT_EQ(Menu(), "");
  EXPECT_EQ(Menu(), "temp\n");
}

TEST_F(TrackMenus, ATrackChosenBeforeTheTimerIsDrawnByTheFirstDrawing) {
  folder.Write("t/a.posn", "#clRed\r\nchr1\t1\t1000\r\n");
  const std::string picture = folder.Path() + "map.bmp";
  const auto result =
      RunScript(folder.Path(), "choose t>a\nredraws\ntimer\nredraws\nsnapshot " + picture + "\n");
  // Choosing a track before timer draws nothing; timer makes the first drawing.
  EXPECT_EQ(result.out, "redraws: 0\nredraws: 1\n");
  const auto image = testing::ReadBmp(picture);
  // The "#clRed" header colors the track, so pixel (0, 30) is pure red, 0xFF0000.
  EXPECT_EQ(image.Pixel(0, 30), 0xFF0000u);
}

}  // namespace
}  // namespace strandelia
