#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tracks/TrackRows.h"

namespace strandelia {

// Nucleotides first to last, both included.
struct NtSpan {
  int32_t first = 0;
  int32_t last = 0;
  bool operator==(const NtSpan&) const = default;
};

// The structure of a transcript that a row of a track carries: its exons, in order and apart,
// and the coding part among them, none for a transcript that codes for nothing.
struct GeneModel {
  std::vector<NtSpan> exons;
  std::optional<NtSpan> coding;
  char strand = 0;  // '+', '-' or 0 for none
  bool operator==(const GeneModel&) const = default;
};

// Whether a track's column line names the columns a model is read from ("exons", "coding"):
// the rows of any other track are plain spans.
bool CarriesModels(const TrackRows& rows);

// The model a row carries in its line; none for a row without exons, or whose exons or coding
// part cannot be read, are out of order or lie outside the row, which is then a plain span.
std::optional<GeneModel> ModelOfRow(const TrackRows& rows, std::string_view line);

// The part of a model nucleotides [first, last] fall in, as a person names it: "exon 2 of 3,
// coding", "exon 1 of 2, 5' UTR", "intron 1 of 2"; empty outside the model.
std::string PartOfModel(const GeneModel& model, int64_t first, int64_t last);

}  // namespace strandelia
