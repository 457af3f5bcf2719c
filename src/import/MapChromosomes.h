#pragma once

#include <map>
#include <string>
#include <string_view>

#include "base/LastIdMemo.h"
#include "base/NameIndex.h"

namespace strandelia {

// The chromosome ids of a map, looked up ignoring letter case as the viewer matches them.
class MapChromosomes {
 public:
  // Reads FOLDER/_data/chromosomes as the viewer does, FOLDER taken exactly as given; throws
  // UserError when the folder holds no map.
  static MapChromosomes Load(const std::string& folder);
  void Add(std::string_view id);
  bool Has(std::string_view id) const { return fIds.Find(id).has_value(); }
  int Count() const { return fCount; }

 private:
  NameIndex fIds;
  int fCount = 0;
};

// Lets through the rows whose chromosome the map has, and counts the others by name.
class ChromosomeFilter {
 public:
  explicit ChromosomeFilter(const MapChromosomes& chromosomes) : fChromosomes(chromosomes) {}

  bool Accept(std::string_view id) {
    return fKnown.Get(id, [this](std::string_view key) { return fChromosomes.Has(key); });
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
  const MapChromosomes& fChromosomes;
  LastIdMemo<bool> fKnown;
  std::map<std::string, int64_t> fSkipped;
  int64_t fSkippedRows = 0;
};

}  // namespace strandelia
