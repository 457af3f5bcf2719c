#pragma once

#include <string>

#include "genome/GeneIndex.h"
#include "text/LineList.h"

namespace strandelia {

// Writes <id>.genes.txt for every chromosome with genes whose table line has exactly one "=".
// An id that is not a plain file name gets the file-creation error instead of a file elsewhere.
void SaveGeneFiles(const GeneIndex& scafs, const LineList& fslScaf, const std::string& fstatspath);

// Builds the statistics table in fslStats, saves it as "stats" and leaves fslStats empty.
void WriteStats(LineList& fslStats, const GeneIndex& scafs, const LineList& fslScaf,
                const std::string& fstatspath);

// One row of the statistics table.
std::string StatsRow(int number, const std::string& id, int32_t length, int32_t geneCount);

}  // namespace strandelia
