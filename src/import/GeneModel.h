#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace strandelia {

// A stretch of a chromosome in map counting: 1-based, both ends inclusive.
struct Span {
  int64_t start = 0;
  int64_t end = 0;

  bool operator==(const Span&) const = default;
};

// A track row that carries a gene model: one transcript, or one gene or feature without
// transcripts, whose exons are then empty.
struct ModelRow {
  std::string chromosome;
  int64_t start = 0;
  int64_t end = 0;
  char strand = '.';
  std::string name;
  std::vector<Span> exons;  // ascending, apart from one another, inside start..end
  std::optional<Span> coding;
  std::string gene;        // the gene's id
  std::string transcript;  // the transcript's id; empty for a gene without transcripts
  std::string type;
  std::string attributes;  // as the file wrote them: the feature's, then its gene's
  int64_t line = 0;        // of the row's feature in its file, for messages
};

// The column line of model rows, after "chromosome\tstart\tend".
inline constexpr std::string_view kModelColumns =
    "chromosome\tstart\tend\tstrand\tname\texons\tcoding\tgene\ttranscript\ttype\tattributes";

// Sorts spans by start and merges those that overlap or touch.
void MergeSpans(std::vector<Span>& spans);

// "1001-1200,1501-1800"; empty for no spans.
std::string SpansText(const std::vector<Span>& spans);

// The row's fields after its chromosome, TAB-separated, in the order kModelColumns names them.
// A TAB or line break the attributes hold becomes a blank, so that the row stays one row.
std::string ModelFieldsText(const ModelRow& row);

}  // namespace strandelia
