#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "text/LineList.h"

namespace strandelia {

// Turns the loaded chromosomes file into the chromosome table: blank lines dropped, the
// placeholder "#" inserted as line 0. Returns the number of chromosomes N.
int PrepareChromosomeTable(LineList& fslScaf);

// The length of the first table line whose id equals id ignoring case; 0 when no line carries
// it or its length is not an integer.
int32_t ChromosomeLength(const LineList& fslScaf, std::string_view id);

// Fills the id-to-number list ("id=i" for i = 1..N) and the length of every chromosome as its id
// looks it up (lengths[0] unused).
void BuildIdNumbers(const LineList& fslScaf, int chromosomeCount, LineList& fslidnum,
                    std::vector<int32_t>& lengths);

// The smallest multiple of 1000 strictly greater than the longest length.
int32_t WholeRangeEnd(int32_t longestLength);

// The number of the first id-to-number line whose id equals id ignoring case; 0 when none.
int ChromosomeNumber(const LineList& fslidnum, std::string_view id);

// The id of chromosome number (1-based), from the id-to-number list.
std::string_view ChromosomeId(const LineList& fslidnum, int number);

}  // namespace strandelia
