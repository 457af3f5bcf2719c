#pragma once

#include <string_view>

#include "base/NameIndex.h"
#include "genome/ChromosomeTable.h"
#include "system/LineList.h"

namespace strandelia {

// What adding an alias did.
enum class AliasOutcome {
  Added,
  // An empty name: nothing changes.
  Empty,
  // Given to the same chromosome before: nothing changes.
  Repeated,
  // Given to another chromosome before: it now names neither.
  Shared,
  // The chromosome's own id: nothing changes.
  OwnId,
  // Another chromosome's id, which stays that chromosome's.
  OtherId,
};

// Every name a chromosome goes by: its id, the other names a line of _data/aliases gives it (the
// id, then its names, TAB-separated), each in any letter case, and each with or without a "chr"
// prefix, or with an accession's version (".9") or without it, where that names one chromosome
// only. A name two chromosomes share names neither.
class ChromosomeNames {
 public:
  // Ids come first, as an alias never takes another chromosome's id.
  void AddId(std::string_view id, int number);
  // Lines of _data/aliases; a line whose first field is no id added before is passed over.
  void AddAliases(const LineList& aliases);
  // One more name of chromosome number, unless it is a chromosome's id.
  AliasOutcome AddAlias(std::string_view name, int number);
  // Makes room for aliases more aliases of bytes bytes in all.
  void Reserve(size_t aliases, size_t bytes);
  // The number of the chromosome whose id is id, as the table writes it in any letter case; 0
  // for none.
  int NumberOfId(std::string_view id) const;
  // 0 for a name that is no chromosome's, or that would be two chromosomes'.
  int NumberOf(std::string_view name) const;

 private:
  int NumberOfAsWritten(std::string_view name) const;

  NameIndex fIds;
  // Ids and aliases; -1 where two chromosomes share one.
  NameIndex fNames;
};

// Ids of the chromosome table and the lines of aliases (from _data/aliases), as names.
ChromosomeNames BuildChromosomeNames(const ChromosomeLookup& chromosomes, const LineList& aliases);

}  // namespace strandelia
