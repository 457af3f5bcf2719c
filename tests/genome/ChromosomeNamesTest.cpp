// A chromosome goes by its id, its aliases and its name with or without "chr", in any case,
// with or without an accession's version, where that names it alone; an alias never takes
// another chromosome's id.
#include "genome/ChromosomeNames.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/TextCase.h"

namespace strandelia {
namespace {

// An alias line names a chromosome first, in any case, then its aliases. "complete" goes to both
// chrI and chrII, so it names neither. "chrM" on chrII's line is another chromosome's id and stays
// chrM's.
TEST(ChromosomeNames, FindAChromosomeByAnyOfItsNamesUnlessTwoShareOne) {
  ChromosomeLookup chromosomes;
  chromosomes.ids = {"", "chrI", "chrII", "chrM", "M", "scaffold_7"};
  for (size_t n = 1; n < chromosomes.ids.size(); ++n) {
    chromosomes.numbers.Add(chromosomes.ids[n], static_cast<int>(n));
  }
  LineList aliases;
  aliases.Add("chrI\tNC_001133.9\tref|NC_001133|\tcomplete");
  aliases.Add("nothing\tNC_999");  // no chromosome of the map
  aliases.Add("CHRII\tNC_001134.8\t\tComplete\tchrM");
  aliases.Add("chrM\tNC_001224");
  ChromosomeNames names = BuildChromosomeNames(chromosomes, aliases);
  const struct {
    const char* name;
    int number;
  } cases[] = {
      {"chrI", 1},
      {"CHRI", 1},
      {"I", 1},
      {"i", 1},
      {"NC_001133.9", 1},
      {"nc_001133.9", 1},
      {"chrNC_001133.9", 1},
      {"ref|NC_001133|", 1},
      {"II", 2},
      {"NC_001134.8", 2},
      {"chrM", 3},
      {"M", 4},
      {"chrscaffold_7", 5},
      {"NC_001224.1", 3},  // a version the alias leaves open
      {"NC_001224", 3},
      {"NC_001133", 0},  // a version the alias gives is kept to
      {"complete", 0},   // an alias of two chromosomes
      {"chrComplete", 0},
      {"NC_999", 0},
      {"III", 0},
      {"chr", 0},
      {"", 0},
  };
  // A trailing version is dropped only when the alias gives none: NC_001224.1 finds chrM, while
  // NC_001133 misses the alias NC_001133.9. A leading "chr" is accepted on any name, so
  // chrscaffold_7 finds scaffold_7.
  for (const auto& c : cases) EXPECT_EQ(names.NumberOf(c.name), c.number) << c.name;

  // "chrX" and "X" both on a map: "x" is X's own id, and no other name stands for both.
  ChromosomeLookup both;
  both.ids = {"", "chrX", "X"};
  both.numbers.Add("chrX", 1);
  both.numbers.Add("X", 2);
  names = BuildChromosomeNames(both, LineList());
  // "x" matches X's id outright. Only one "chr" is taken off, so chrchrX finds nothing.
  EXPECT_EQ(names.NumberOf("x"), 2);
  EXPECT_EQ(names.NumberOf("CHRX"), 1);
  EXPECT_EQ(names.NumberOf("chrchrX"), 0);
}

// The names as three tables would hold them: the ids, every name, and every name without a "chr"
// prefix, each name marked where two chromosomes share it.
class ThreeTables {
 public:
  // Keys fold case. An id equal to an earlier one ignoring case is dropped, and the first keeps
  // it.
  void AddId(const std::string& id, int number) {
    if (fIds.count(FoldCase(id)) != 0) return;
    fIds[FoldCase(id)] = number;
    AddName(id, number);
  }
  // An alias that is empty or equal to any id ignoring case is ignored. The random test adds all
  // ids before any alias, so this check sees them all.
  void AddAlias(const std::string& name, int number) {
    if (!name.empty() && fIds.count(FoldCase(name)) == 0) AddName(name, number);
  }
  // The name is tried as written first. Failing that, a version of digits after the last dot is
  // cut off, so "NC_01.2" is looked up as "NC_01". A dot that comes first or last leaves nothing
  // to cut.
  int NumberOf(const std::string& name) const {
    if (const int number = AsWritten(name)) return number;
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == name.size()) return 0;
    for (size_t i = dot + 1; i < name.size(); ++i) {
      if (name[i] < '0' || name[i] > '9') return 0;
    }
    return AsWritten(name.substr(0, dot));
  }

 private:
  using Table = std::unordered_map<std::string, int>;
  // One "chr" comes off, in any case, but only when something follows it, so "chr" alone is its
  // own bare name.
  static std::string Bare(const std::string& name) {
    return name.size() > 3 && SameText(name.substr(0, 3), "chr") ? name.substr(3) : name;
  }
  // -1 marks a name that two chromosomes claim. The same chromosome claiming it again keeps its
  // number.
  static void Claim(Table& table, const std::string& name, int number) {
    const auto [at, added] = table.try_emplace(FoldCase(name), number);
    if (!added && at->second != number) at->second = -1;
  }
  static std::optional<int> Find(const Table& table, const std::string& name) {
    const auto at = table.find(FoldCase(name));
    return at == table.end() ? std::nullopt : std::optional<int>(at->second);
  }
  void AddName(const std::string& name, int number) {
    Claim(fNames, name, number);
    Claim(fBare, Bare(name), number);
  }
  // Ids come first. A name found but shared answers 0 without trying its bare form, and a shared
  // bare form answers 0 too.
  int AsWritten(const std::string& name) const {
    if (const auto id = Find(fIds, name)) return *id;
    if (const auto alias = Find(fNames, name)) return *alias > 0 ? *alias : 0;
    const auto bare = Find(fBare, Bare(name));
    return bare && *bare > 0 ? *bare : 0;
  }

  Table fIds;
  Table fNames;
  Table fBare;
};

// Two thousand rounds, seeded with 5, of up to six ids and twelve aliases built from pieces that
// mix the cases of "chr", versions and É/é. Each round checks 60 random names against the
// three-table model.
TEST(ChromosomeNames, OneTableOfNamesAnswersAsTablesOfNamesAndOfBareNamesWould) {
  std::mt19937 random(5);
  const std::vector<std::string> pieces = {"chr", "Chr", "CHR", "1", "2", "X", "x", "chrX", "M",
                                           ".1", ".2", "NC_01", "\xC3\x89", "\xC3\xA9", "c", "h"};
  const auto name = [&] {
    std::string text;
    const int count = std::uniform_int_distribution<int>(0, 3)(random);
    for (int i = 0; i < count; ++i) {
      text += pieces[std::uniform_int_distribution<size_t>(0, pieces.size() - 1)(random)];
    }
    return text;
  };
  for (int round = 0; round < 2000; ++round) {
    ChromosomeNames names;
    ThreeTables reference;
    const int chromosomes = std::uniform_int_distribution<int>(1, 6)(random);
    for (int number = 1; number <= chromosomes; ++number) {
      const std::string id = name();
      names.AddId(id, number);
      reference.AddId(id, number);
    }
    for (int i = 0; i < 12; ++i) {
      const std::string alias = name();
      const int number = std::uniform_int_distribution<int>(1, chromosomes)(random);
      names.AddAlias(alias, number);
      reference.AddAlias(alias, number);
    }
    for (int i = 0; i < 60; ++i) {
      const std::string asked = name();
      ASSERT_EQ(names.NumberOf(asked), reference.NumberOf(asked)) << round << " " << asked;
    }
  }
}

// The steps run in order. "i" repeats chrI's "I". "x" for chrII meets chrI's "X" and shares it,
// after which "X" stays shared. "CHRI" is chrI's own id, and "chrII" is another chromosome's.
TEST(ChromosomeNames, AddingAnAliasSaysWhatItDid) {
  ChromosomeNames names;
  names.AddId("chrI", 1);
  names.AddId("chrII", 2);
  const struct {
    const char* alias;
    int number;
    AliasOutcome outcome;
  } steps[] = {
      {"I", 1, AliasOutcome::Added},      {"i", 1, AliasOutcome::Repeated},
      {"X", 1, AliasOutcome::Added},      {"x", 2, AliasOutcome::Shared},
      {"X", 1, AliasOutcome::Shared},     {"CHRI", 1, AliasOutcome::OwnId},
      {"chrII", 1, AliasOutcome::OtherId}, {"", 1, AliasOutcome::Empty},
  };
  for (const auto& step : steps) {
    EXPECT_EQ(names.AddAlias(step.alias, step.number), step.outcome) << step.alias;
  }
  // A shared alias names nothing, and an alias refused because it is an id leaves that id to its
  // chromosome.
  EXPECT_EQ(names.NumberOf("X"), 0);
  EXPECT_EQ(names.NumberOf("chrII"), 2);
}

}  // namespace
}  // namespace strandelia
