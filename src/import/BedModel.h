#pragma once

#include <optional>
#include <vector>

#include "import/Annotation.h"
#include "import/GeneModel.h"

namespace strandelia {

// What a BED row says of its structure: the blocks of BED12 as exons, and thickStart..thickEnd
// as the coding part, both in map counting.
struct BedStructure {
  std::vector<Span> exons;
  std::optional<Span> coding;

  bool Empty() const { return exons.empty() && !coding; }
};

// The structure of the feature the reader has in hand; empty for a row of fewer than eight
// fields, one that leaves thickStart or thickEnd empty or "." (blockCount, for its blocks), or
// whose thickStart is not before its thickEnd and that has no blocks. Fails through
// the reader on a thick part or a block that is not made of whole numbers or leaves the row, and
// on block lists shorter than blockCount.
BedStructure BedStructureOf(const AnnotationReader& reader, const Feature& feature);

}  // namespace strandelia
