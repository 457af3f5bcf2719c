#include "tracks/TrackRowsBuilder.h"

#include <gtest/gtest.h>

#include <vector>

namespace strandelia {
namespace {

// A lane is checked a stretch at a time: a row out of order is found wherever it stands, at
// the edges of a stretch too.
TEST(IndexLane, FindsARowOutOfOrderAnywhere) {
  constexpr size_t kRows = 10000;
  enum class Fault { None, EndBeforeStart, StartBeforePrevious };
  struct Case {
    Fault fault;
    size_t row;
  };
  std::vector<Case> cases = {{Fault::None, 0}};
  for (const size_t row :
       {size_t{0}, size_t{1}, size_t{4095}, size_t{4096}, size_t{4097}, size_t{8192}, kRows - 1}) {
    cases.push_back({Fault::EndBeforeStart, row});
    if (row > 0) cases.push_back({Fault::StartBeforePrevious, row});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.fault) << " at " << c.row);
    RowBlock block(kRows, large_array::Pages::Small);
    for (size_t i = 0; i < kRows; ++i) {
      block.starts[i] = static_cast<int32_t>(10 * i + 1);
      block.ends[i] = static_cast<int32_t>(10 * i + 5);
    }
    block.count = kRows;
    if (c.fault == Fault::EndBeforeStart) block.ends[c.row] = block.starts[c.row] - 1;
    if (c.fault == Fault::StartBeforePrevious) block.starts[c.row] = block.starts[c.row - 1] - 1;
    Lane lane;
    lane.begin = 0;
    lane.end = kRows;
    IndexLane(block, lane);
    EXPECT_EQ(lane.ordered, c.fault == Fault::None);
    // A lane that is no whole block is checked from its own first row.
    Lane later;
    later.begin = c.row + 1;
    later.end = kRows;
    IndexLane(block, later);
    EXPECT_TRUE(later.ordered);
  }
}

// A track of millions of rows has its lanes indexed on several threads: each lane must come out
// as indexing it alone gives, however the lanes are shared out.
TEST(IndexLanes, SharedOutLanesComeOutAsEachAloneDoes) {
  constexpr size_t kRows = (size_t{1} << 20) + 12345;
  const size_t laneEnds[] = {3, 70000, 70001, 600000, 600100, 1000000, kRows};
  TrackRows rows;
  rows.rowCount = kRows;
  RowBlock& block = rows.blocks.emplace_back(kRows, large_array::Pages::Small);
  block.count = kRows;
  for (size_t i = 0; i < kRows; ++i) {
    block.starts[i] = static_cast<int32_t>(i / 3);
    block.ends[i] = static_cast<int32_t>(i / 3 + (i * 7919) % 500);
  }
  block.starts[650000] = 0;  // the lane holding it is out of order
  size_t begin = 0;
  for (const size_t end : laneEnds) {
    Lane& lane = rows.lanes.emplace_back();
    lane.begin = begin;
    lane.end = end;
    begin = end;
  }
  IndexLanes(rows);
  for (const Lane& shared : rows.lanes) {
    SCOPED_TRACE(shared.begin);
    Lane alone;
    alone.begin = shared.begin;
    alone.end = shared.end;
    IndexLane(block, alone);
    ASSERT_EQ(shared.ordered, alone.ordered);
    EXPECT_EQ(shared.ordered, !(shared.begin <= 650000 && 650000 < shared.end));
    if (!shared.ordered) continue;
    const int32_t* ends = block.ends.get() + shared.begin;
    const size_t size = shared.end - shared.begin;
    for (size_t before = 0; before <= size; before += 1 + size / 50) {
      for (const int32_t bound : {0, 1000, 150000, 400000}) {
        EXPECT_EQ(shared.ends.LastAtLeast(ends, before, bound),
                  alone.ends.LastAtLeast(ends, before, bound));
      }
    }
  }
}

}  // namespace
}  // namespace strandelia
