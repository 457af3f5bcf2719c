#pragma once

#include <cstdint>
#include <filesystem>

#include "GenomeModel.h"
#include "TextFileWriter.h"

namespace strandelia::bench {

// Rows of each big track.
constexpr int64_t kBigTrackRows = 10'000'000;

// bench/reads.posn and bench/coverage.graph: ten million rows each, spread over the genome in order,
// as read alignments and a base-level conservation or coverage track would be.
void WriteBigTracks(const Genome& genome, const std::filesystem::path& folder, uint64_t seed,
                    FileTally& tally);

}  // namespace strandelia::bench
