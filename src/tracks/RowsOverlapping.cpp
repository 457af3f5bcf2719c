/*
 * Finds the rows of one chromosome whose span meets a nucleotide range, collecting them in a
 * Collector that stops one row past the limit so the caller learns there were more. Rows kept in
 * file order sit in one block tagged by chromosome and are scanned whole. Otherwise each of the
 * chromosome's lanes is visited: ordered lanes are searched backwards through their pyramid of
 * ends, and the others are scanned. Finish then orders the rows by start if asked and cuts them to
 * the limit.
 */
#include "tracks/RowsOverlapping.h"

#include <algorithm>
#include <limits>

namespace strandelia {
namespace {

// Starts and ends are kept as 32-bit values, so range ends beyond that range are pinned to its
// limits before they are compared.
constexpr int32_t Clamped(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

class Collector {
 public:
  Collector(const TrackRows& rows, int64_t from, int64_t to, size_t limit)
      : fRows(rows), fFrom(from), fTo(to), fLimit(limit) {}

  // One row past the limit marks the result as having more: with a limit of 3, the fourth row
  // found stops the search, and Finish drops it.
  bool Full() const { return fFound.rows.size() > fLimit; }

  void Consider(size_t block, size_t row) {
    const RowBlock& b = fRows.blocks[block];
    // The span's lower and higher ends are taken whichever way round the row stores them.
    const int64_t low = std::min(b.starts[row], b.ends[row]);
    const int64_t high = std::max(b.starts[row], b.ends[row]);
    if (low <= fTo && high >= fFrom) fFound.rows.push_back(RowRef{block, row});
  }

  // Rows of an ordered lane, from the last that starts by the range's end backwards: each one
  // found is the last before it that reaches the range.
  void SearchOrdered(const Lane& lane) {
    const RowBlock& b = fRows.blocks[lane.block];
    const int32_t* starts = b.starts.get() + lane.begin;
    const int32_t* ends = b.ends.get() + lane.begin;
    const size_t size = lane.end - lane.begin;
    // A range ending below every storable start meets no row, while clamping it would admit rows
    // starting at the minimum.
    if (fTo < std::numeric_limits<int32_t>::min()) return;
    // The rows before this index start by the range's end: starts 5, 10, 20 with an end of 12 give
    // 2.
    size_t before =
        static_cast<size_t>(std::upper_bound(starts, starts + size, Clamped(fTo)) - starts);
    while (!Full()) {
      const int64_t at = lane.ends.LastAtLeast(ends, before, Clamped(fFrom));
      if (at < 0) break;
      fFound.rows.push_back(RowRef{lane.block, lane.begin + static_cast<size_t>(at)});
      before = static_cast<size_t>(at);
    }
  }

  OverlappingRows Finish(RowOrder order) {
    const auto startOf = [this](const RowRef& ref) {
      const RowBlock& b = fRows.blocks[ref.block];
      return std::min(b.starts[ref.row], b.ends[ref.row]);
    };
    // The stable sort keeps rows of equal start in the order they were found.
    if (order == RowOrder::ByStart) {
      std::stable_sort(fFound.rows.begin(), fFound.rows.end(),
                       [&](const RowRef& a, const RowRef& b) { return startOf(a) < startOf(b); });
    }
    fFound.more = fFound.rows.size() > fLimit;
    if (fFound.more) fFound.rows.resize(fLimit);
    return std::move(fFound);
  }

 private:
  const TrackRows& fRows;
  int64_t fFrom;
  int64_t fTo;
  size_t fLimit;
  OverlappingRows fFound;
};

}  // namespace

OverlappingRows RowsOverlapping(const TrackRows& rows, int n, int64_t from, int64_t to,
                                size_t limit, RowOrder order) {
  Collector found(rows, from, to, limit);
  if (rows.inFileOrder) {
    const RowBlock& block = rows.blocks[0];
    for (size_t row = 0; row < block.count && !found.Full(); ++row) {
      if (rows.fileOrderChromosomes[row] == n) found.Consider(0, row);
    }
    return found.Finish(order);
  }
  const auto [first, last] = rows.LanesOf(n);
  for (size_t i = first; i < last && !found.Full(); ++i) {
    const Lane& lane = rows.lanes[i];
    // A lane too short for a pyramid is searched the same way: the query then scans its ends.
    if (lane.ordered) {
      found.SearchOrdered(lane);
      continue;
    }
    for (size_t row = lane.begin; row < lane.end && !found.Full(); ++row) {
      found.Consider(lane.block, row);
    }
  }
  return found.Finish(order);
}

}  // namespace strandelia
