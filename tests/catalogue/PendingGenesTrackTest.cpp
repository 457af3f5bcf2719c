// A genes track that new-map left waiting in the data folder is put in place by the next start.
#include "catalogue/PendingGenesTrack.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/BatchScript.h"
#include "support/TestSupport.h"

namespace strandelia::testing {
namespace {

// The four cases cover each outcome. A waiting track replaces the old one, and an empty one
// removes the genes folder. With nothing waiting the old track stays, and a genes folder reached
// through a link is left alone, with the waiting file kept.
TEST(PendingGenesTrack, TakesTheOldTracksPlaceOrRemovesIt) {
  struct Case {
    const char* name;
    const char* pending;  // null: none waits
    bool genesLink;
    const char* track;  // null: no genes track afterwards
    bool stillPending;
  } cases[] = {
      {"a new track", "# gene\r\nchrA\t1\t9\t+\tg1\r\n", false, "# gene\r\nchrA\t1\t9\t+\tg1\r\n",
       false},
      {"no genes in the new genome", "", false, nullptr, false},
      {"nothing waits", nullptr, false, "# gene\r\nold\r\n", false},
      {"never through a link", "# gene\r\n", true, "# gene\r\nold\r\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    folder.Write("map/_data/chromosomes", "chrA=100\r\n");
    // In the link case the old track lies outside the map, and "map/genes" is a directory link to
    // it.
    folder.Write(c.genesLink ? "elsewhere/genes.posn" : "map/genes/genes.posn",
                 "# gene\r\nold\r\n");
    if (c.genesLink) {
      std::filesystem::create_directory_symlink(folder.Path() + "elsewhere",
                                                folder.Path() + "map/genes");
    }
    if (c.pending) folder.Write("map/_data/pending-genes.posn", c.pending);
    CompletePendingGenesTrack(folder.Path() + "map/", PathForm::AsGiven);
    if (c.track) {
      EXPECT_EQ(folder.Read("map/genes/genes.posn"), c.track);
    } else {
      EXPECT_FALSE(folder.Exists("map/genes"));
    }
    // The waiting file is gone in every case except the link one.
    EXPECT_EQ(folder.Exists("map/_data/pending-genes.posn"), c.stillPending);
  }
}

TEST(PendingGenesTrack, TheViewerPutsItInPlaceBeforeItListsTheMenus) {
  TempFolder folder;
  folder.Write("_data/chromosomes", "chrA=100\r\n");
  folder.Write("_data/colors", "");
  folder.Write("genes/genes.posn", "# gene\r\nold\t1\t9\r\n");
  folder.Write("_data/pending-genes.posn", "# gene\r\nchrA\t1\t9\t+\tg1\r\n");
  // The menu listing already shows the new track's item, so the track was put in place before the
  // menus were built.
  const ScriptResult result = RunScript(folder.Path(), "menu\n");
  EXPECT_NE(result.out.find("genes\n  genes\n"), std::string::npos) << result.out;
  EXPECT_EQ(folder.Read("genes/genes.posn"), "# gene\r\nchrA\t1\t9\t+\tg1\r\n");
  EXPECT_FALSE(folder.Exists("_data/pending-genes.posn"));
}

}  // namespace
}  // namespace strandelia::testing
