#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "genome/GeneIndex.h"
#include "system/LineList.h"

namespace strandelia {

// Writes <id>.genes.txt for every chromosome with genes whose table line has exactly one "=".
// An id that is not a plain file name gets the file-creation error instead of a file elsewhere.
// Each file holds the chromosome's gene lines, each ended by CR LF, in UTF-8.
void SaveGeneFiles(const GeneIndex& genes, const LineList& table, const std::string& statsFolder);

// Builds the statistics table and saves it as "stats" in statsFolder.
void WriteStats(const GeneIndex& genes, const LineList& table, const std::string& statsFolder);

// One row of the statistics table.
std::string StatsRow(int number, const std::string& id, int32_t length, int32_t geneCount);

}  // namespace strandelia
