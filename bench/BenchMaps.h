#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "MapGenerator.h"
#include "NullHost.h"
#include "viewer/Viewer.h"

namespace strandelia::bench {

struct BenchMap {
  ProgramLocation location;
  MapSummary summary;
  // "4 sequences, 13,699 genes" and the like, for benchmark labels.
  std::string description;
};

// The program folder of a preset (seed 1, with the dense graph, and with the two
// ten-million-row tracks when bigTracks is set) under the temp folder, made once per process; a
// complete folder left by an earlier run of the same generator is reused.
const BenchMap& EnsureBenchMap(MapPreset preset, bool bigTracks = false);

// The window started on a 1900 x 1000 map panel with the tracks displayed and its first map drawn;
// false after reporting to the benchmark why it could not be. Tracks are parsed from their files
// unless savedRows lets large ones be saved and taken from their rows files.
bool StartWindow(benchmark::State& state, Viewer& viewer, const NullHost& host,
                 const std::vector<std::string>& tracks = {}, bool savedRows = false);

// What a drag from one point of the map to another does: the region report of the bands and
// nucleotides it covers.
void ListRegion(Viewer& viewer, Point from, Point to);

}  // namespace strandelia::bench
