#pragma once

#include <string_view>

#include "base/NameIndex.h"
#include "genome/ChromosomeTable.h"
#include "system/LineList.h"

namespace strandelia {

// Every name a chromosome goes by: its id, the other names a line of _data/aliases gives it (the
// id, then its names, TAB-separated), each in any letter case, and each with or without a "chr"
// prefix, or with an accession's version (".9") or without it, where that names one chromosome
// only. A name two chromosomes share names neither.
class ChromosomeNames {
 public:
  void Build(const ChromosomeLookup& chromosomes, const LineList& aliases);
  // Ids come first, as an alias never takes another chromosome's id.
  void AddId(std::string_view id, int number);
  // Lines of _data/aliases; a line whose first field is no id added before is passed over.
  void AddAliases(const LineList& aliases);
  // One more name of chromosome number, unless it is a chromosome's id.
  void AddAlias(std::string_view name, int number);
  // 0 for a name that is no chromosome's, or that would be two chromosomes'.
  int NumberOf(std::string_view name) const;

 private:
  void AddName(std::string_view name, int number);
  int NumberOfAsWritten(std::string_view name) const;

  NameIndex fIds;
  // Ids and aliases; -1 where two chromosomes share one.
  NameIndex fNames;
  // Names without a "chr" prefix; -1 where two chromosomes share one.
  NameIndex fBare;
};

}  // namespace strandelia
