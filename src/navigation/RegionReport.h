#pragma once

#include <cstdint>
#include <string>

#include "geometry/MapLayout.h"

namespace strandelia {

class Host;
struct ChromosomeLookup;
struct TrackRows;

// A track's rows as the map parsed them, and the chromosomes they were placed by.
struct ParsedTrack {
  const TrackRows& rows;
  const ChromosomeLookup& chromosomes;
};

// The ids of the chromosomes whose bands a rubber band from y1 to y2 touches, as " id1 id2 ":
// a band counts when an edge of one lies strictly inside the other.
std::string SelectedIds(int y1, int y2, const MapLayout& layout,
                        const ChromosomeLookup& chromosomes);

// Appends the block of one track to the report text, each line ending in "\n": its header line,
// the rows of the selected chromosomes that overlap first..last (ends included, either position
// written first) with their length as a new second column, and an empty line. Throws UserError when
// the file cannot be opened. With a host, a long file shows its progress there. With the rows the
// map parsed from the file as it is, only the lines of the rows that may be listed are read.
void AddTrackReport(std::string& report, const std::string& programFolder,
                    const std::string& trackPath, const std::string& ids, int32_t first,
                    int32_t last, Host* host = nullptr, const ParsedTrack* parsed = nullptr);

}  // namespace strandelia
