/*
 * Reads a chromosome's lane range from laneStart and estimates a track's memory: each block counts
 * only its written rows, with optional high offsets and colours, plus the lane arrays, pyramids
 * and kept diagnostic texts.
 */
#include "tracks/TrackRows.h"

namespace strandelia {

std::pair<size_t, size_t> TrackRows::LanesOf(int n) const {
  // An n out of range, or an empty laneStart, gives no lanes.
  if (n < 0 || static_cast<size_t>(n) + 1 >= laneStart.size()) return {0, 0};
  return {laneStart[static_cast<size_t>(n)], laneStart[static_cast<size_t>(n) + 1]};
}

size_t TrackRows::MemoryBytes() const {
  size_t bytes = sizeof *this;
  for (const RowBlock& block : blocks) {
    bytes += block.count *
             (2 * sizeof(int32_t) + sizeof(uint32_t) + (block.offsetHighs ? sizeof(uint8_t) : 0) +
              (block.colours ? sizeof(ColorValue) : 0));
  }
  if (inFileOrder) bytes += rowCount * 2 * sizeof(int32_t);
  bytes += lanes.capacity() * sizeof(Lane) + laneStart.capacity() * sizeof(uint32_t);
  for (const Lane& lane : lanes) bytes += lane.ends.MemoryBytes();
  for (const std::string& row : unknownRows) bytes += sizeof row + row.capacity();
  return bytes;
}

}  // namespace strandelia
