// Where add-track reads and writes: paths exactly as typed, and only folders the viewer lists as
// menus of their own.
#include <gtest/gtest.h>
#include <unistd.h>

#include "import/ImportFixture.h"

namespace strandelia::testing {
namespace {

constexpr const char* kVcfHeader =
    "##fileformat=VCFv4.2\n#CHROM\tPOS\tID\tREF\tALT\tQUAL\tFILTER\tINFO\n";

// Each path holds a backslash, and the path with a "/" in its place names another file (or map)
// whose use would show in the result.
TEST_F(ImportMap, CommandLinePathsKeepTheirBackslashes) {
  folder.Write("bs\\x/_data/chromosomes", "chr1=100\r\n");
  folder.Write("bs\\x/_data/colors", "tone=clRed\r\n");
  folder.Write("bs/x/_data/chromosomes", "chrOther=100\r\n");
  folder.Write("bs/x/_data/colors", "");
  Input("q/r.vcf", std::string(kVcfHeader) + "chr1\t9\twrong\tA\tG\t.\t.\t.\n");
  Input("q/r.bed", "chr1\t0\t9\twrong\n");
  struct Case {
    const char* name;
    std::string map;
    std::string input;
    std::vector<std::string> options;
    std::string track;  // under the test's folder
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"map folder",
       folder.Path() + "bs\\x",
       Input("a.bed", "chr1\t0\t5\tright\n"),
       {"--colour", "tone"},
       "bs\\x/bed/a.posn",
       {"chr1\t1\t5\tright"}},
      {"vcf input",
       Map(),
       Input("q\\r.vcf", std::string(kVcfHeader) + "chr1\t5\tright\tA\tG\t.\t.\t.\n"),
       {"--name", "v"},
       "map/vcf/v.posn",
       {"chr1\t5\t5\tright\tA\tG\t.\t.\t."}},
      {"bed input",
       Map(),
       Input("q\\r.bed", "chr1\t0\t5\tright\n"),
       {"--name", "b"},
       "map/bed/b.posn",
       {"chr1\t1\t5\tright"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = {"add-track", c.map, c.input};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const CommandResult result = RunImport(args);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(RowsOf(folder.Read(c.track)), c.rows);
  }
  EXPECT_FALSE(folder.Exists("bs/x/bed"));
}

// The viewer lists no menu folder that is a link, and writes nothing through a link or into a
// folder outside the map; add-track refuses them alike and leaves everything as it was.
TEST_F(ImportMap, FoldersThatAreLinksOrLeadOutsideAreRefused) {
  folder.MakeFolder("outside");
  folder.MakeFolder("map/inner");
  folder.MakeFolder("map/real");
  folder.Write("linked-data/chromosomes", "chr1=100\r\n");
  folder.Write("linked-data/colors", "");
  folder.MakeFolder("linked");
  const auto link = [&](const std::string& target, const std::string& name) {
    ASSERT_EQ(::symlink((folder.Path() + target).c_str(), (folder.Path() + name).c_str()), 0);
  };
  link("outside", "map/ext");
  link("map/inner", "map/alias");
  link("outside", "map/real/ext");
  link("linked-data", "linked/_data");
  struct Case {
    const char* name;
    const char* map;
    const char* menu;
    const char* refused;  // the folder named in the message
  };
  const Case cases[] = {
      {"menu leading outside", "map", "ext", "map/ext"},
      {"menu linked inside the map", "map", "alias", "map/alias"},
      {"deeper menu leading outside", "map", "real/ext", "map/real/ext"},
      {"data folder leading outside", "linked", "bed", "linked/_data"},
  };
  const std::string input = Input("a.bed", "chr1\t0\t5\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string map = folder.Path() + c.map;
    const CommandResult result = RunImport({"add-track", map, input, "--menu", c.menu});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "strandelia add-track: the folder \"" + folder.Path() + c.refused +
                              "\" is a link or lies outside the map \"" + map +
                              "\": nothing is written through it\n");
    EXPECT_EQ(result.out, "");
  }
  EXPECT_FALSE(folder.Exists("outside/a.posn"));
  EXPECT_FALSE(folder.Exists("map/inner/a.posn"));
  EXPECT_FALSE(folder.Exists("linked/bed"));
}

TEST_F(ImportMap, AMenuFolderThatExistsIsUsedAndAFileInItsPlaceIsRefused) {
  // Made by another add-track a moment before, say.
  folder.MakeFolder("map/shared");
  const std::string input = Input("a.bed", "chr1\t0\t5\n");
  const CommandResult shared = Add(input, {"--menu", "shared"});
  ASSERT_EQ(shared.status, 0) << shared.err;
  EXPECT_TRUE(folder.Exists("map/shared/a.posn"));

  folder.Write("map/plain", "not a folder");
  const CommandResult blocked = Add(input, {"--menu", "plain/sub"});
  EXPECT_EQ(blocked.status, 1);
  EXPECT_EQ(blocked.err, "strandelia add-track: Cannot create folder \"" + Map() +
                             "/plain\". A file of that name is in the way\n");
}

// A first menu folder named as one of the viewer's own menus would stand beside it in the menu
// bar, and "choose Reset>Zoom Fully Out" could show a track.
TEST_F(ImportMap, MenusOfTheViewersOwnNamesAreRefused) {
  struct Case {
    const char* menu;
    const char* viewerMenu;  // empty when the menu is accepted
  };
  const Case cases[] = {
      {"Reset", "Reset"},   {"file", "File"},     {"SEARCH", "Search"}, {"Help", "Help"},
      {"Temp", "temp"},     {"reset/x", "Reset"}, {"tracks/Reset", ""}, {"Resets", ""},
      {"Helpful/file", ""}, {"view", "View"},
  };
  const std::string input = Input("a.bed", "chr1\t0\t5\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.menu);
    const CommandResult result = Add(input, {"--menu", c.menu});
    if (std::string(c.viewerMenu).empty()) {
      EXPECT_EQ(result.status, 0) << result.err;
      EXPECT_TRUE(folder.Exists("map/" + std::string(c.menu) + "/a.posn"));
      continue;
    }
    EXPECT_EQ(result.status, 1);
    const std::string first = std::string(c.menu).substr(0, std::string(c.menu).find('/'));
    EXPECT_EQ(result.err, "strandelia add-track: the menu folder \"" + first +
                              "\" would stand beside the viewer's own menu \"" + c.viewerMenu +
                              "\": choose another --menu\n");
    EXPECT_FALSE(folder.Exists("map/" + first));
  }
}

// Two tracks of one name in one menu folder make two menu items no one can tell apart.
TEST_F(ImportMap, ATrackOfTheSameNameInTheMenuFolderIsRefused) {
  struct Case {
    const char* name;
    const char* existing;  // in map/bed
    const char* input;     // a.bed's rows
    const char* refused;   // the existing file named in the message; empty when accepted
    const char* written;   // the new track's file name
  };
  const Case cases[] = {
      {"another kind", "a.posn", "chr1\t0\t5\tn\t0\t+\t0\t5\t255,0,0\n", "a.posn", "a.expr"},
      {"another letter case", "A.posn", "chr1\t0\t5\n", "A.posn", "a.posn"},
      {"another case and kind", "A.Graph", "chr1\t0\t5\n", "A.Graph", "a.posn"},
      {"the same file", "a.posn", "chr1\t0\t5\n", "", "a.posn"},
      {"no track", "a.txt", "chr1\t0\t5\n", "", "a.posn"},
      {"hidden from the menu", "_a.expr", "chr1\t0\t5\n", "", "a.posn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TempFolder cleanMap;
    cleanMap.Write("m/_data/chromosomes", "chr1=100\r\n");
    cleanMap.Write("m/_data/colors", "");
    cleanMap.Write(std::string("m/bed/") + c.existing, "# clRed\r\n");
    const std::string map = cleanMap.Path() + "m";
    const CommandResult result = RunImport({"add-track", map, Input("a.bed", c.input)});
    if (std::string(c.refused).empty()) {
      EXPECT_EQ(result.status, 0) << result.err;
      EXPECT_EQ(RowsOf(cleanMap.Read(std::string("m/bed/") + c.written)).size(), 1u);
      continue;
    }
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "strandelia add-track: \"" + map + "/bed/" + c.refused +
                              "\" is already in the menu as \"" +
                              std::string(c.refused).substr(0, 1) + "\": the track \"" + c.written +
                              "\" would make a second item of that name; choose another --name\n");
    EXPECT_FALSE(cleanMap.Exists(std::string("m/bed/") + c.written));
    EXPECT_EQ(cleanMap.Read(std::string("m/bed/") + c.existing), "# clRed\r\n");
  }
}

}  // namespace
}  // namespace strandelia::testing
