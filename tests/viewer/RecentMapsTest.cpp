// The maps opened last are remembered between sessions and offered in File > Recent Maps.
#include "viewer/RecentMaps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/RecordingHost.h"
#include "support/TestSupport.h"
#include "viewer/Viewer.h"

namespace strandelia {
namespace {

using testing::RecordingHost;
using testing::TempFolder;

// Twelve maps are remembered, then m5 again with a trailing slash. The slash is dropped and m5
// moves to the front without a duplicate. Only ten are kept, so m1 and m2 fall off.
TEST(RecentMaps, TheLastTenOpenedComeFirstOnceEach) {
  RecordingHost host;
  EXPECT_TRUE(RecentMaps(host).empty());
  for (int i = 1; i <= 12; ++i) RememberMap(host, "/maps/m" + std::to_string(i));
  RememberMap(host, "/maps/m5/");
  const std::vector<std::string> maps = RecentMaps(host);
  ASSERT_EQ(maps.size(), 10u);
  EXPECT_EQ(maps[0], "/maps/m5");
  EXPECT_EQ(maps[1], "/maps/m12");
  EXPECT_EQ(maps[9], "/maps/m3") << "m5 moved to the front; m1 and m2 fell off";
}

// The menu lists the remembered maps other than the one opened, newest first. Opening a map
// remembers its folder, without the trailing slash, at the front. Clicking an entry asks the host
// to switch to that map.
TEST(RecentMaps, TheFileMenuOffersTheOthersAndOpensOneInPlaceOfThisMap) {
  TempFolder folder;
  folder.Write("_data/chromosomes", "chr1=1000\r\n");
  folder.Write("_data/colors", "");
  RecordingHost host;
  RememberMap(host, "/maps/older");
  RememberMap(host, "/maps/old");
  Viewer viewer(host, ProgramLocation{folder.Path() + "strandelia", folder.Path()});
  viewer.Run([&] { viewer.OpenMap(); });
  MenuItem& recent = *viewer.MenuBar().Find("File")->Find("Recent Maps");
  ASSERT_EQ(recent.Count(), 2);
  EXPECT_EQ(recent.Child(0).caption, "/maps/old");
  EXPECT_EQ(recent.Child(1).caption, "/maps/older");
  EXPECT_EQ(RecentMaps(host).front() + "/", folder.Path()) << "this map is remembered first";
  viewer.Run([&] { recent.Child(1).Click(); });
  EXPECT_EQ(host.switchedTo, std::vector<std::string>{"/maps/older"});
}

}  // namespace
}  // namespace strandelia
