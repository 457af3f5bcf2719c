#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "genome/ChromosomeTable.h"
#include "tracks/Colours.h"
#include "tracks/TrackRows.h"

namespace strandelia {

class Host;

// What reading a track needs to know of the map.
struct TrackParseContext {
  const ChromosomeLookup& chromosomes;
  int chromosomeCount;
  const ColourResolver& colours;
  // How many unknown rows' texts are worth keeping for the diagnostic buffer.
  size_t unknownCap;
  // At least as many rows as the file can hold.
  size_t rowCapacity = 0;
  // Hears how far a long read is; none when null.
  Host* host = nullptr;
};

// Reads the track file at path (a native path) into the rows its drawer would draw, in one
// pass over a bounded buffer (two for a graph whose header gives no range before its data).
// Throws UserError when the file cannot be read; a colour error is kept in the result, with
// the rows drawn before it.
std::shared_ptr<const TrackRows> ParseTrack(TrackKind kind, const std::string& path,
                                            const TrackParseContext& context);

}  // namespace strandelia
