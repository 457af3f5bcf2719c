/*
 * Checks WithAccessKeys, which marks one letter of each caption as its access key so that no two
 * captions share a key, keeping any marks already present.
 */
#include "qt/AccessKeys.h"

#include <gtest/gtest.h>

namespace strandelia {
namespace {

TEST(AccessKeys, EveryCaptionGetsAKeyNoSiblingHas) {
  struct Case {
    const char* name;
    QStringList captions;
    QStringList shown;
  };
  const Case cases[] = {
      {"first letters", {"File", "Search", "Help"}, {"&File", "&Search", "&Help"}},
      {"a taken letter moves on",
       {"Save Genome Map", "Save Screen Map", "exagerate", "E&xit"},
       {"&Save Genome Map", "S&ave Screen Map", "&exagerate", "E&xit"}},
      {"a mark is kept and reserved", {"Next", "E&xit", "Extra"}, {"&Next", "E&xit", "&Extra"}},
      {"a literal ampersand is no mark", {"&&genes", "gels"}, {"&&&genes", "g&els"}},
      {"no letter left", {"a", "A", "1"}, {"&a", "A", "&1"}},
      {"letter case does not count", {"temp", "Tracks"}, {"&temp", "T&racks"}},
  };
  // Letters are compared regardless of case, and a doubled ampersand is literal. In Save Screen
  // Map the S is taken, so the a gets the mark. Among a, A and 1, the A finds no free letter and
  // stays unmarked.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WithAccessKeys(c.captions), c.shown);
  }
}

}  // namespace
}  // namespace strandelia
