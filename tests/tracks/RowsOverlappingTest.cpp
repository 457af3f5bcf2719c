/*
 * Checks RowsOverlapping against ByScan, which tries every row of a chromosome's lanes, on random
 * rows built with TrackRowsBuilder. For each query both must agree on the rows found, their order,
 * where the limit cuts and the more flag. ByScan keeps the same rules as the fast search: it walks
 * ordered lanes backwards from their last row, comparing against a range clamped to 32-bit
 * positions, and walks other lanes forwards, comparing the lower and higher of each row's start
 * and end.
 */
#include "tracks/RowsOverlapping.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <vector>

#include "tracks/TrackRowsBuilder.h"

namespace strandelia {
namespace {

// The search without pyramids or shortcuts: an ordered lane's rows tried one by one from the
// last that starts by the range's end backwards, any other lane's from its first.
OverlappingRows ByScan(const TrackRows& rows, int n, int64_t from, int64_t to, size_t limit,
                       RowOrder order) {
  // Positions are stored as int32, so a query bound such as -2^40 becomes INT32_MIN before it is
  // compared with an ordered lane's rows.
  const auto clamped = [](int64_t value) {
    return std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                               std::numeric_limits<int32_t>::max());
  };
  OverlappingRows found;
  // One row beyond the limit is collected so that more can be told; with a limit of 7, the scan
  // stops at 8 rows and is then cut back to 7.
  const auto full = [&] { return found.rows.size() > limit; };
  const auto [first, last] = rows.LanesOf(n);
  for (size_t i = first; i < last && !full(); ++i) {
    const Lane& lane = rows.lanes[i];
    const RowBlock& block = rows.blocks[lane.block];
    if (lane.ordered) {
      // A range ending below every int32 meets no row of an ordered lane, but clamped it would
      // still match a row starting at INT32_MIN, so such a lane is skipped.
      if (to < std::numeric_limits<int32_t>::min()) continue;
      for (size_t row = lane.end; row > lane.begin && !full(); --row) {
        if (block.starts[row - 1] <= clamped(to) && block.ends[row - 1] >= clamped(from)) {
          found.rows.push_back(RowRef{lane.block, row - 1});
        }
      }
      continue;
    }
    for (size_t row = lane.begin; row < lane.end && !full(); ++row) {
      // Rows in other lanes may end before they start, as chromosome 3's rows do, so both ends are
      // ordered before comparing.
      const int64_t low = std::min(block.starts[row], block.ends[row]);
      const int64_t high = std::max(block.starts[row], block.ends[row]);
      if (low <= to && high >= from) found.rows.push_back(RowRef{lane.block, row});
    }
  }
  if (order == RowOrder::ByStart) {
    const auto startOf = [&](const RowRef& ref) {
      const RowBlock& b = rows.blocks[ref.block];
      return std::min(b.starts[ref.row], b.ends[ref.row]);
    };
    // The stable sort keeps rows with equal starts in the order the scan found them.
    std::stable_sort(found.rows.begin(), found.rows.end(),
                     [&](const RowRef& a, const RowRef& b) { return startOf(a) < startOf(b); });
  }
  found.more = found.rows.size() > limit;
  if (found.more) found.rows.resize(limit);
  return found;
}

// Sorted lanes of short and long rows, and a chromosome out of order, asked over ranges inside,
// across and beyond them, with limits small and none.
TEST(RowsOverlapping, FindsWhatTryingEveryRowFinds) {
  std::mt19937 random(17);
  TrackRowsBuilder builder(TrackKind::Posn, 3, 4096, 0);
  for (int n = 1; n <= 2; ++n) {
    int32_t start = 1;
    for (int i = 0; i < 1500; ++i) {
      start += static_cast<int32_t>(random() % 40);
      // About one row in 50 is 5000 long and the rest are under 60, so a long row can reach ranges
      // far past its start.
      const int32_t length = random() % 50 == 0 ? 5000 : static_cast<int32_t>(random() % 60);
      builder.AddSpan(n, start, start + length, kColorBlack, 0);
    }
  }
  for (int i = 0; i < 300; ++i) {
    const auto start = static_cast<int32_t>(random() % 20000);
    // Chromosome 3's rows have random starts and lengths from -100 to 199, so its lane is out of
    // order and holds reversed rows.
    builder.AddSpan(3, start, start + static_cast<int32_t>(random() % 300) - 100, kColorBlack, 0);
  }
  const std::shared_ptr<TrackRows> rows = builder.Finish();
  const int64_t big = int64_t{1} << 40;
  for (int query = 0; query < 3000; ++query) {
    const int n = 1 + static_cast<int>(random() % 3);
    int64_t from = static_cast<int64_t>(random() % 32000) - 1000;
    int64_t to = from + static_cast<int64_t>(random() % 3000) - 100;
    // Every 50th query starts at -2^40 and every 70th ends at 2^40, both outside int32.
    if (query % 50 == 0) from = -big;
    if (query % 70 == 0) to = big;
    // The last limit is too high for any query here to reach.
    const size_t limits[] = {1, 7, 200, std::numeric_limits<size_t>::max() - 1};
    const size_t limit = limits[random() % std::size(limits)];
    const RowOrder order = random() % 2 == 0 ? RowOrder::ByStart : RowOrder::AsFound;
    SCOPED_TRACE(::testing::Message() << n << ": " << from << ".." << to << " limit " << limit);
    const OverlappingRows found = RowsOverlapping(*rows, n, from, to, limit, order);
    const OverlappingRows expected = ByScan(*rows, n, from, to, limit, order);
    ASSERT_EQ(found.more, expected.more);
    ASSERT_EQ(found.rows.size(), expected.rows.size());
    ASSERT_TRUE(found.rows == expected.rows);
  }
}

}  // namespace
}  // namespace strandelia
