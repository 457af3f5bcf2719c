#pragma once

#include <string>

#include "MapGenerator.h"
#include "fMain.h"

namespace strandelia::bench {

struct BenchMap {
  ProgramLocation location;
  MapSummary summary;
  // "4 sequences, 13,699 genes" and the like, for benchmark labels.
  std::string description;
};

// The program folder of a preset (seed 1, with the dense graph) under the temp folder, made
// once per process; a complete folder left by an earlier run of the same generator is reused.
const BenchMap& EnsureBenchMap(MapPreset preset);

}  // namespace strandelia::bench
