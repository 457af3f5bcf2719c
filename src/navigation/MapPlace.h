#pragma once

#include <cstdint>
#include <string>

namespace strandelia {

// What lies under a point of the map.
struct MapPlace {
  int chromosome = 0;
  std::string id;
  // The nucleotides of the point's column: first up to first + scale.
  int64_t first = 0;
  int64_t last = 0;
  // The track of the point's row and its display index; none while no track is displayed.
  const std::string* track = nullptr;
  int row = -1;
  // The lane of the row the point lies in, where the row is spread into lanes.
  int lane = 0;
};

}  // namespace strandelia
