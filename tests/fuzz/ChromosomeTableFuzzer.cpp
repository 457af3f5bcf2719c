// The chromosome table with its id index: every id finds the first chromosome whose id is equal
// ignoring case, so two ids that differ stay distinct; comparisons agree with each other.
#include "FuzzSupport.h"
#include "base/Encoding.h"
#include "base/Fields.h"
#include "base/TextCase.h"
#include "genome/ChromosomeTable.h"

using namespace strandelia;
using namespace strandelia::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input = Text(data, size);
  // The first byte's parity chooses whether the table gets the text decoded through DecodeText or
  // the raw bytes, so both kinds of input reach the lookup.
  const bool decode = TakeByte(input) % 2 == 0;
  LineList table;
  if (decode) {
    TextEncoding encoding;
    table.SetText(DecodeText(input, encoding));
  } else {
    table.SetText(input);
  }
  // Large tables are skipped because the inner check below walks back over earlier ids and grows
  // quadratically.
  if (table.Count() > 200) return 0;
  const int count = PrepareChromosomeTable(table);
  ChromosomeLookup lookup;
  BuildChromosomeLookup(table, count, lookup);
  // The ids hold one entry more than the count because chromosomes are numbered from 1.
  FUZZ_REQUIRE(static_cast<int>(lookup.ids.size()) == count + 1, "the ids have one per chromosome");
  for (int i = 1; i <= count; ++i) {
    const std::string_view id = NameOf(table[i]);
    FUZZ_REQUIRE(lookup.IdOf(i) == id, "the id of a number is its table id");
    const int number = lookup.NumberOf(id);
    // A case-insensitive duplicate must find an earlier number, never a later one; the loop below
    // checks that no earlier id folds equal.
    FUZZ_REQUIRE(number >= 1 && number <= i, "an id finds no chromosome up to its own");
    FUZZ_REQUIRE(FoldCase(NameOf(table[number])) == FoldCase(id), "an id finds another id");
    for (int j = 1; j < number; ++j)
      FUZZ_REQUIRE(FoldCase(NameOf(table[j])) != FoldCase(id), "an id skips an equal one");
  }
  // Only the first twenty neighbouring pairs are compared.
  for (int i = 1; i + 1 <= count && i < 20; ++i) {
    const std::string_view a = NameOf(table[i]);
    const std::string_view b = NameOf(table[i + 1]);
    FUZZ_REQUIRE(SameText(a, b) == (FoldCase(a) == FoldCase(b)), "SameText is no fold equality");
    FUZZ_REQUIRE(CompareText(a, b) == -CompareText(b, a), "the order is not antisymmetric");
  }
  return 0;
}
