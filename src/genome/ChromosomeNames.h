#pragma once

#include <string_view>

#include "base/NameIndex.h"
#include "genome/ChromosomeTable.h"
#include "system/LineList.h"

namespace strandelia {

// Every name a chromosome goes by: its id, the other names a line of _data/aliases gives it (the
// id, then its names, TAB-separated), each in any letter case, and each with or without a "chr"
// prefix where that names one chromosome only.
class ChromosomeNames {
 public:
  void Build(const ChromosomeLookup& chromosomes, const LineList& aliases);
  // 0 for a name that is no chromosome's, or that would be two chromosomes'.
  int NumberOf(std::string_view name) const;

 private:
  void Add(std::string_view name, int number);

  NameIndex fNames;
  // Names without a "chr" prefix; -1 where two chromosomes share one.
  NameIndex fBare;
};

}  // namespace strandelia
