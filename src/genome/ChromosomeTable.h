#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/NameIndex.h"
#include "system/LineList.h"

namespace strandelia {

// Turns the loaded chromosomes file into the chromosome table: blank lines dropped, the
// placeholder "#" inserted as line 0. Returns the number of chromosomes N.
int PrepareChromosomeTable(LineList& table);

// What the rest of the program looks up in the chromosome table, built once after loading.
struct ChromosomeLookup {
  // lengths[n] is the length of chromosome n as its id finds it: the first table line with "="
  // whose id equals it ignoring case, 0 when that length is not an integer (index 0 unused).
  std::vector<int32_t> lengths;
  // ids[n] is the id of chromosome n (index 0 unused).
  std::vector<std::string> ids;
  // Chromosome number of an id: the first chromosome with that id, ignoring case.
  NameIndex numbers;

  // 0 for an id that is not a chromosome of the table.
  int NumberOf(std::string_view id) const { return numbers.Find(id).value_or(0); }
  const std::string& IdOf(int number) const { return ids.at(static_cast<size_t>(number)); }
};

// Fills the lookup from the chromosome table of chromosomeCount chromosomes.
void BuildChromosomeLookup(const LineList& table, int chromosomeCount, ChromosomeLookup& lookup);

// The smallest multiple of 1000 strictly greater than the longest length.
int32_t WholeRangeEnd(int32_t longestLength);

}  // namespace strandelia
