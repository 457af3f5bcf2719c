// A chromosome goes by its id, its aliases and its name with or without "chr", in any case,
// with or without an accession's version, where that names it alone; an alias never takes
// another chromosome's id.
#include "genome/ChromosomeNames.h"

#include <gtest/gtest.h>

namespace strandelia {
namespace {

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
  ChromosomeNames names;
  names.Build(chromosomes, aliases);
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
  for (const auto& c : cases) EXPECT_EQ(names.NumberOf(c.name), c.number) << c.name;

  // "chrX" and "X" both on a map: "x" is X's own id, and no other name stands for both.
  ChromosomeLookup both;
  both.ids = {"", "chrX", "X"};
  both.numbers.Add("chrX", 1);
  both.numbers.Add("X", 2);
  names.Build(both, LineList());
  EXPECT_EQ(names.NumberOf("x"), 2);
  EXPECT_EQ(names.NumberOf("CHRX"), 1);
  EXPECT_EQ(names.NumberOf("chrchrX"), 0);
}

}  // namespace
}  // namespace strandelia
