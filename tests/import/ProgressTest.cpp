/*
 * Checks when Progress::Wanted asks for progress: the cases put the threshold between 50,000,000
 * and 50,000,001 and show nothing on a pipe or for zero.
 */
#include "import/Progress.h"

#include <gtest/gtest.h>

namespace strandelia {
namespace {

TEST(Progress, ShowsOnlyForLargeInputsOnATerminal) {
  struct Case {
    uint64_t total;
    bool terminal;
    bool shown;
  };
  for (const Case& c : {Case{50'000'000, true, false}, Case{50'000'001, true, true},
                        Case{900'000'000, false, false}, Case{0, true, false}}) {
    SCOPED_TRACE(std::to_string(c.total) + (c.terminal ? " terminal" : " pipe"));
    EXPECT_EQ(Progress::Wanted(c.total, c.terminal), c.shown);
  }
}

}  // namespace
}  // namespace strandelia
