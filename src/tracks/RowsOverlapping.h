#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tracks/TrackRows.h"

namespace strandelia {

// A row of a track by where it is kept.
struct RowRef {
  size_t block = 0;
  size_t row = 0;

  bool operator==(const RowRef&) const = default;
};

// How the rows found are ordered: by start, or as they were found, for a caller that orders
// them itself (the limit then keeps any of them).
enum class RowOrder { ByStart, AsFound };

// Rows of chromosome n whose span meets nucleotides [from, to]: at most limit of them, and
// whether there were more. An ordered lane is searched through its pyramid of ends, so a few rows
// are found among millions in a few dozen steps; its rows are found last first.
struct OverlappingRows {
  std::vector<RowRef> rows;
  bool more = false;
};
OverlappingRows RowsOverlapping(const TrackRows& rows, int n, int64_t from, int64_t to,
                                size_t limit, RowOrder order = RowOrder::ByStart);

}  // namespace strandelia
