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
};

// Rows of chromosome n whose span meets nucleotides [from, to], ordered by start: at most limit
// of them, and whether there were more. An ordered lane is searched through its pyramid of ends,
// so a few rows are found among millions in a few dozen steps.
struct OverlappingRows {
  std::vector<RowRef> rows;
  bool more = false;
};
OverlappingRows RowsOverlapping(const TrackRows& rows, int n, int64_t from, int64_t to,
                                size_t limit);

}  // namespace strandelia
