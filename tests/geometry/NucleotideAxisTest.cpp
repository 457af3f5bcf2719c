// The one mapping of nucleotides to columns: at a whole scale it is the map's column formula, for
// fewer nucleotides than columns it spreads each over its share, and at a scale that leaves part
// of a column the range ends inside it.
#include <gtest/gtest.h>

#include "geometry/MapGeometry.h"
#include "geometry/NucleotideAxis.h"

namespace strandelia {
namespace {

TEST(NucleotideAxis, AtAWholeScaleTheColumnsAreTheMapsAndTheUndrawnTailIsLeftOut) {
  struct Case {
    const char* name;
    int32_t first;
    int32_t last;
    int width;
  } cases[] = {
      {"140,000-150,000 on 1445 columns", 140000, 150000, 1445},
      {"a range of whole columns", 1, 814000, 1000},
      {"below the genome", -5000, 7000, 977},
      {"near the largest position", 2147000000, 2147483647, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int32_t scale = ScaleOf(c.first, c.last, c.width);
    const NucleotideAxis axis = ShownAxis(c.first, c.last, scale, c.width);
    EXPECT_EQ(axis.First(), c.first);
    EXPECT_EQ(axis.Last(), int64_t{c.first} + int64_t{scale} * c.width - 1);
    EXPECT_EQ(axis.Width(), c.width);
    for (int64_t p = c.first; p <= axis.Last() + 3 * scale; p += 1 + scale / 3) {
      ASSERT_EQ(axis.Column(p), XOf(p, c.first, scale)) << p;
    }
  }
}

TEST(NucleotideAxis, FewerNucleotidesThanColumnsShareTheWidthAndAScaleMayEndInsideAColumn) {
  // Nucleotide p takes columns floor((p - first) * W / n) to floor((p - first + 1) * W / n) - 1.
  const NucleotideAxis spread = ShownAxis(101, 110, 0, 25);
  EXPECT_EQ(spread.Last(), 110);
  EXPECT_EQ(spread.Width(), 25);
  const int64_t starts[] = {0, 2, 5, 7, 10, 12, 15, 17, 20, 22, 25};
  for (int64_t p = 101; p <= 111; ++p) EXPECT_EQ(spread.Column(p), starts[p - 101]) << p;
  EXPECT_DOUBLE_EQ(NucleotideAxis(1, 3, 1000).X(2), 1000.0 / 3);

  // Ten nucleotides three a column: the last column holds one of them.
  const NucleotideAxis partial = NucleotideAxis::AtScale(1, 10, 3);
  EXPECT_DOUBLE_EQ(partial.Width(), 10.0 / 3);
  EXPECT_EQ(partial.Column(9), 2);
  EXPECT_EQ(partial.Column(10), 3);
  // Column starts stay exact far from the first nucleotide.
  const NucleotideAxis far = NucleotideAxis::AtScale(1, 2147483647, 7);
  for (int64_t k : {1, 1000, 306783378}) {
    EXPECT_EQ(far.Column(1 + 7 * k), k);
    EXPECT_EQ(far.Column(7 * k), k - 1);
  }
}

}  // namespace
}  // namespace strandelia
