/*
 * Tests MenuItem as a tree of captions. Add returns a reference to the new child, and Find looks
 * only among direct children. Find ignores letter case, including a non-ASCII capital, and the &
 * access-key mark, and returns null when nothing matches whole. Click toggles checked before
 * calling onClick when autoCheck is set.
 */
#include "ui/MenuItem.h"

#include <gtest/gtest.h>

#include <vector>

namespace strandelia {
namespace {

TEST(MenuItem, FindIgnoresCaseAndAccessKeyMarks) {
  MenuItem bar;
  MenuItem& file = bar.Add("&File");
  file.Add("Deep");
  MenuItem& reset = bar.Add("Re&set");
  // Same caption as reset without the mark; Find must return the earlier child.
  MenuItem& folderReset = bar.Add("Reset");
  MenuItem& zoom = bar.Add("Zoom Fully Out");
  MenuItem& apples = bar.Add("\xC3\x84&pfel");
  (void)folderReset;

  struct Case {
    const char* caption;
    MenuItem* found;
  };
  const Case cases[] = {
      {"file", &file},
      {"&FILE", &file},
      {"F&ile", &file},
      {"reset", &reset},  // the first of two equal captions
      {"RE&SET", &reset},
      {"zoom fully out", &zoom},
      {"\xC3\xA4pfel", &apples},
      {"Fil", nullptr},
      {"Zoom", nullptr},
      {"Deep", nullptr},  // only direct children are searched
      {"", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    EXPECT_EQ(bar.Find(c.caption), c.found);
  }
  EXPECT_EQ(file.Find("deep"), &file.Child(0));
  EXPECT_EQ(file.Child(0).Parent(), &file);
}

TEST(MenuItem, ClickTogglesACheckItemBeforeItsAction) {
  MenuItem item("exagerate");
  item.autoCheck = true;
  std::vector<bool> seen;
  // onClick gets the clicked item and already sees checked toggled, so three clicks give true,
  // false, true.
  item.onClick = [&](MenuItem& clicked) {
    EXPECT_EQ(&clicked, &item);
    seen.push_back(clicked.checked);
  };
  item.Click();
  item.Click();
  item.Click();
  EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
}

TEST(MenuItem, ClickLeavesAPlainItemUnchecked) {
  MenuItem item("Reset");
  int clicks = 0;
  item.onClick = [&](MenuItem&) { ++clicks; };
  item.Click();
  EXPECT_FALSE(item.checked);
  EXPECT_EQ(clicks, 1);

  // An autoCheck item with no onClick still toggles on Click.
  MenuItem noAction("Help");
  noAction.autoCheck = true;
  noAction.Click();
  EXPECT_TRUE(noAction.checked);
}

}  // namespace
}  // namespace strandelia
