#pragma once

#include <charconv>
#include <cstdint>
#include <string_view>

#include "import/MapChromosomes.h"
#include "import/TrackWriter.h"

namespace strandelia {

// Writes the graph rows of one chromosome under the map's id for it: stretches [start, end),
// 0-based, each with its value in its shortest form; with merge, a stretch that touches the one
// before and has its value lengthens it. Without an id, the rows are only counted, by the file's
// name for the chromosome, as rows the map has no chromosome for.
template <typename Value>
class GraphRows {
 public:
  GraphRows(std::string_view chromosome, std::string_view id, ChromosomeFilter& filter,
            TrackWriter& out)
      : fChromosome(chromosome), fId(id), fFilter(filter), fOut(out) {}

  void Add(int64_t start, int64_t end, Value value, bool merge) {
    if (merge && fPending && start == fEnd && value == fValue) {
      fEnd = end;
      return;
    }
    Flush();
    fPending = true;
    fStart = start;
    fEnd = end;
    fValue = value;
  }

  // Writes the stretch in hand; nothing that follows lengthens it.
  void Flush() {
    if (!fPending) return;
    fPending = false;
    if (fId.empty()) {
      fFilter.CountSkipped(fChromosome);
      return;
    }
    char digits[32];
    const auto last = std::to_chars(digits, digits + sizeof digits, fValue).ptr;
    fOut.Field(fId).Field(fStart + 1).Field(fEnd);
    fOut.Decimal(std::string_view(digits, static_cast<size_t>(last - digits))).EndRow();
  }

 private:
  std::string_view fChromosome;
  std::string_view fId;
  ChromosomeFilter& fFilter;
  TrackWriter& fOut;
  bool fPending = false;
  int64_t fStart = 0;
  int64_t fEnd = 0;
  Value fValue = 0;
};

}  // namespace strandelia
