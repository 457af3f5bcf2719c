#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/LastIdMemo.h"
#include "base/NameIndex.h"

namespace strandelia {

// The chromosomes of a map and their lengths, looked up ignoring letter case as the viewer matches
// them.
class MapChromosomes {
 public:
  // Reads FOLDER/_data/chromosomes as the viewer does, FOLDER taken exactly as given; throws
  // UserError when the folder holds no map.
  static MapChromosomes Load(const std::string& folder);
  void Add(std::string_view id, int64_t length);
  bool Has(std::string_view id) const { return fIds.Find(id).has_value(); }
  // The last position a row on the chromosome may reach; 0 for an id the map does not have.
  int64_t LengthOf(std::string_view id) const;
  int Count() const { return static_cast<int>(fLengths.size()); }

 private:
  NameIndex fIds;
  std::vector<int64_t> fLengths;
};

// Lets through the rows whose chromosome the map has, and counts the others by name.
class ChromosomeFilter {
 public:
  explicit ChromosomeFilter(const MapChromosomes& chromosomes) : fChromosomes(chromosomes) {}

  bool Accept(std::string_view id) { return LengthOf(id) != 0; }
  // As MapChromosomes::LengthOf.
  int64_t LengthOf(std::string_view id) {
    return fLengths.Get(id, [this](std::string_view key) { return fChromosomes.LengthOf(key); });
  }
  // For a row on an accepted chromosome: "" when it ends within the chromosome, else "ends at
  // 50, past the end of chr1 (40 nt)", for the caller to say what ends there.
  std::string PastEnd(std::string_view id, int64_t end) {
    const int64_t length = LengthOf(id);
    return end <= length ? std::string() : DescribePastEnd(id, end, length);
  }
  // Counts a row that Accept refused.
  void CountSkipped(std::string_view id) {
    ++fSkipped[std::string(id)];
    ++fSkippedRows;
  }
  bool AcceptOrCount(std::string_view id) {
    if (Accept(id)) return true;
    CountSkipped(id);
    return false;
  }

  int64_t SkippedRows() const { return fSkippedRows; }
  // "12 rows on chromosomes the map does not have were left out: chrM (10), chrUn (2)", or
  // the empty text when none was.
  std::string Report() const;

 private:
  static std::string DescribePastEnd(std::string_view id, int64_t end, int64_t length);

  const MapChromosomes& fChromosomes;
  LastIdMemo<int64_t> fLengths;
  std::map<std::string, int64_t> fSkipped;
  int64_t fSkippedRows = 0;
};

}  // namespace strandelia
