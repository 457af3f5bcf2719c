#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "genome/ChromosomeNames.h"
#include "import/GeneLines.h"
#include "import/MapChromosomes.h"
#include "system/LineList.h"

namespace strandelia {

// The other names a new map's chromosomes go by, gathered from what its inputs say of them, for
// _data/aliases. A name that two chromosomes would share is left out, so that it names neither.
class ChromosomeAliases {
 public:
  // The chromosomes must outlive the aliases.
  explicit ChromosomeAliases(const MapChromosomes& chromosomes);

  // The words of a chromosome's FASTA header after its id that read as names: accessions and
  // short names ("NC_001133.9", "I", "chromosome=I"), not the words of a description.
  void AddHeaderWords(std::string_view id, std::string_view header);
  // A "##sequence-region" names the chromosome of its length when no other has that length; a
  // Dbxref names the chromosome its feature covers whole.
  void AddNotes(const SequenceNotes& notes);

  // Lines of _data/aliases: a chromosome's id, then its other names, TAB-separated.
  LineList Lines() const;

 private:
  void Add(int number, std::string_view name);

  const MapChromosomes& fChromosomes;
  ChromosomeNames fNames;
  std::vector<std::vector<std::string>> fAliases;  // by chromosome number - 1
};

}  // namespace strandelia
