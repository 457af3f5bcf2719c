#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/LastIdMemo.h"
#include "genome/ChromosomeNames.h"
#include "system/LineList.h"

namespace strandelia {

// Throws UserError ""FOLDER" holds no map: _data/chromosomes is missing" unless it holds one.
void RequireMap(const std::string& folder);

// The chromosomes of a map and their lengths, found by any name they go by as the viewer finds
// them (ChromosomeNames).
class MapChromosomes {
 public:
  // Reads FOLDER/_data/chromosomes and _data/aliases as the viewer does, FOLDER taken exactly as
  // given; throws UserError when the folder holds no map.
  static MapChromosomes Load(const std::string& folder);
  // lengthProblem, when not empty, is why the table gives the chromosome no length, the error
  // LengthOf throws.
  void Add(std::string_view id, int64_t length, std::string lengthProblem = {});
  void AddAliases(const LineList& aliases);
  // 1 for the first chromosome added; 0 for a name no chromosome goes by.
  int NumberOf(std::string_view name) const { return fNames.NumberOf(name); }
  const std::string& IdOf(int number) const { return fIds[static_cast<size_t>(number - 1)]; }
  // The last position a row on the chromosome may reach. Throws UserError "FILE:LINE: ..." for
  // a chromosome whose length the table does not give.
  int64_t LengthOf(int number) const;
  int Count() const { return static_cast<int>(fIds.size()); }
  // "chr1, chr2 and chr3", the first ones only on a map of many.
  std::string Listed() const;
  // The id of the one chromosome of the length; empty when none or several are that long.
  std::string IdOfLength(int64_t length) const;

 private:
  ChromosomeNames fNames;
  std::vector<std::string> fIds;
  std::vector<int64_t> fLengths;
  // By chromosome, why it has no length; empty while every one has.
  std::vector<std::string> fLengthProblems;
};

// Lets through the rows whose chromosome the map has, by any name it goes by, and counts the
// others by name.
class ChromosomeFilter {
 public:
  explicit ChromosomeFilter(const MapChromosomes& chromosomes) : fChromosomes(chromosomes) {}

  // The map's id of the chromosome a row names; empty when the map has none.
  std::string_view MapIdOf(std::string_view name) {
    const int number = NumberOf(name);
    return number == 0 ? std::string_view() : std::string_view(fChromosomes.IdOf(number));
  }
  // As MapIdOf, counting a row the map has no chromosome for.
  std::string_view MapIdOrCount(std::string_view name) {
    const std::string_view id = MapIdOf(name);
    if (id.empty()) CountSkipped(name);
    return id;
  }
  // The last position a row on the named chromosome may reach; 0 when the map lacks it. Throws
  // UserError when the map's table gives the chromosome no length.
  int64_t LengthOf(std::string_view name) {
    const int number = NumberOf(name);
    return number == 0 ? 0 : fChromosomes.LengthOf(number);
  }
  // For a row on a chromosome of the map: "" when it ends within the chromosome, else "ends at
  // 50, past the end of chr1 (40 nt)", for the caller to say what ends there.
  std::string PastEnd(std::string_view name, int64_t end) {
    const int64_t length = LengthOf(name);
    return end <= length ? std::string() : DescribePastEnd(name, end, length);
  }
  // Counts a row whose chromosome the map lacks.
  void CountSkipped(std::string_view name, int64_t rows = 1) {
    fSkipped[std::string(name)] += rows;
    fSkippedRows += rows;
  }
  // Forgets the rows counted so far, for a conversion that starts over.
  void ForgetSkipped() {
    fSkipped.clear();
    fSkippedRows = 0;
  }

  int64_t SkippedRows() const { return fSkippedRows; }
  // "12 rows on chromosomes the map does not have were left out: chrM (10), chrUn (2)", or
  // the empty text when none was; unit names what was counted, "read" say.
  std::string Report(std::string_view unit = "row") const;
  // Notes the length the input gives a chromosome, for AliasHint.
  void NoteLength(std::string_view name, int64_t length) { fLengths[std::string(name)] = length; }
  // "to read them as the map's chromosomes of the same length, add to _data/aliases the line
  // chrI<TAB>I", for the chromosomes left out whose length only one of the map's has and no
  // other left out has; the empty text when there are none.
  std::string AliasHint() const;
  // "read I as chrI, II as chrII": the names the input gave chromosomes of the map by other than
  // their ids; the empty text when there were none.
  std::string Renamed() const;

 private:
  static std::string DescribePastEnd(std::string_view name, int64_t end, int64_t length);
  int NumberOf(std::string_view name) {
    return fNumbers.Get(name, [this](std::string_view key) { return Resolve(key); });
  }
  int Resolve(std::string_view name);

  const MapChromosomes& fChromosomes;
  LastIdMemo<int> fNumbers;
  std::map<std::string, int64_t> fSkipped;
  int64_t fSkippedRows = 0;
  std::map<std::string, std::string> fRenamed;
  std::map<std::string, int64_t> fLengths;
};

}  // namespace strandelia
