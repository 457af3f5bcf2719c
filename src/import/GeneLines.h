#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "import/InputFormat.h"

namespace strandelia {

// A line of _data/genes: chromosome, start, end, strand, name, then the feature's attributes.
struct GeneLine {
  std::string chromosome;
  int64_t start = 0;
  int64_t end = 0;
  std::string strand;
  std::string name;
  std::vector<std::string> attributes;

  std::string Text() const;
};

// The genes of the annotation file at path (messages name it as file): GFF3 "gene" features; GTF
// genes as the span of all lines that share a gene_id on one chromosome, in the order of their
// first line; every BED row. Throws "FILE:LINE: what is wrong" on a malformed line.
std::vector<GeneLine> ReadGenes(const std::string& path, const std::string& file,
                                InputFormat format);

}  // namespace strandelia
