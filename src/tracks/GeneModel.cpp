/*
 * Reads a transcript's exons, coding span and strand from the columns a track's header names, and
 * names the part of such a model that a range of nucleotides falls in. ModelOfRow looks up each
 * column by name on every call and splits the row's first kFields tab fields. It returns no model
 * when the exon list or coding span is unreadable, out of order or outside the row's own start and
 * end. PartOfModel then walks the ordered exons and numbers exons and introns along the strand.
 */
#include "tracks/GeneModel.h"

#include <algorithm>
#include <array>

#include "base/Fields.h"
#include "base/IntegerText.h"

namespace strandelia {
namespace {

// A named column whose index is not below the count SplitFirstFields returns is treated as absent.
constexpr size_t kFields = 32;

std::optional<size_t> ColumnNamed(const TrackRows& rows, std::string_view name) {
  const std::vector<std::string>& names = rows.columns.names;
  const auto found = std::find(names.begin(), names.end(), name);
  if (found == names.end()) return std::nullopt;
  return static_cast<size_t>(found - names.begin());
}

// "first-last" of positions from 1 on.
std::optional<NtSpan> ReadSpan(std::string_view text) {
  // The dash is searched for from index 1, so a '-' at the very start is never taken as the
  // separator; "12-40" gives {12, 40}, while "40-12" is rejected because last < first.
  const size_t dash = text.find('-', 1);
  if (dash == std::string_view::npos) return std::nullopt;
  const std::optional<int32_t> first = ParseInteger(text.substr(0, dash));
  const std::optional<int32_t> last = ParseInteger(text.substr(dash + 1));
  if (!first || !last || *first < 1 || *last < *first) return std::nullopt;
  return NtSpan{*first, *last};
}

bool Absent(std::string_view text) {
  return text.empty() || text == ".";
}

}  // namespace

bool CarriesModels(const TrackRows& rows) {
  return ColumnNamed(rows, "exons").has_value();
}

std::optional<GeneModel> ModelOfRow(const TrackRows& rows, std::string_view line) {
  const std::optional<size_t> exonsColumn = ColumnNamed(rows, "exons");
  if (!exonsColumn) return std::nullopt;
  std::array<std::string_view, kFields> fields;
  const size_t count = SplitFirstFields(line, '\t', fields.data(), kFields);
  // A row whose exons field is missing, empty or "." stays a plain span.
  if (*exonsColumn >= count || Absent(fields[*exonsColumn])) return std::nullopt;
  const std::optional<int32_t> start = ParseInteger(fields[1]);
  const std::optional<int32_t> end = ParseInteger(fields[2]);
  if (!start || !end) return std::nullopt;
  // Start and end may come in either order; the row span is put in order before exons are checked
  // against it.
  const NtSpan row{std::min(*start, *end), std::max(*start, *end)};
  GeneModel model;
  bool readable = true;
  // An exon is accepted only if it parses, lies within the row and starts after the last
  // nucleotide of the exon before it, so kept exons are strictly ordered and apart; in a row
  // 100-500, "100-200,150-300" fails at the second exon.
  ForEachField(fields[*exonsColumn], ',', [&](std::string_view text) {
    const std::optional<NtSpan> exon = ReadSpan(text);
    readable = exon && exon->first >= row.first && exon->last <= row.last &&
               (model.exons.empty() || exon->first > model.exons.back().last);
    if (readable) model.exons.push_back(*exon);
    return readable;
  });
  if (!readable || model.exons.empty()) return std::nullopt;
  const std::optional<size_t> codingColumn = ColumnNamed(rows, "coding");
  // A coding value that is present must parse and lie inside the row, or the whole model is
  // dropped rather than kept without it.
  if (codingColumn && *codingColumn < count && !Absent(fields[*codingColumn])) {
    model.coding = ReadSpan(fields[*codingColumn]);
    if (!model.coding || model.coding->first < row.first || model.coding->last > row.last) {
      return std::nullopt;
    }
  }
  if (const std::optional<size_t> strand = ColumnNamed(rows, "strand"); strand && *strand < count) {
    // Any other strand text leaves strand 0, which PartOfModel numbers as it does '+'.
    if (fields[*strand] == "+" || fields[*strand] == "-") model.strand = fields[*strand][0];
  }
  return model;
}

// Exons are checked in position order, each before the gap after it, and the first part that meets
// [first, last] names the range.
std::string PartOfModel(const GeneModel& model, int64_t first, int64_t last) {
  const std::string count = " of " + std::to_string(model.exons.size());
  const auto meets = [&](int64_t from, int64_t to) { return from <= last && to >= first; };
  for (size_t i = 0; i < model.exons.size(); ++i) {
    const NtSpan& exon = model.exons[i];
    // Counted along the strand, as the transcript reads.
    const size_t number = model.strand == '-' ? model.exons.size() - i : i + 1;
    if (meets(exon.first, exon.last)) {
      std::string part = "exon " + std::to_string(number) + count;
      if (!model.coding) return part;
      const NtSpan& coding = *model.coding;
      // The piece of the exon inside the query is clipped to [max(exon.first, first),
      // min(exon.last, last)]; if it meets the coding span, the part is coding.
      if (coding.first <= std::min<int64_t>(exon.last, last) &&
          coding.last >= std::max<int64_t>(exon.first, first)) {
        return part + ", coding";
      }
      // Otherwise the piece lies wholly before or after the coding span: before is 5' on '+' and
      // 3' on '-'. With exon 100-200, coding 300-900 and query 150, '+' gives 5' UTR and '-' gives
      // 3' UTR.
      const bool before = std::min<int64_t>(exon.last, last) < coding.first;
      return part + ((before == (model.strand != '-')) ? ", 5' UTR" : ", 3' UTR");
    }
    if (i + 1 < model.exons.size() && meets(exon.last + 1, model.exons[i + 1].first - 1)) {
      // Introns are numbered along the strand too: with 3 exons on '-', the gap after the first
      // exon by position is intron 2 of 2.
      const size_t intron = model.strand == '-' ? model.exons.size() - 1 - i : i + 1;
      return "intron " + std::to_string(intron) + " of " + std::to_string(model.exons.size() - 1);
    }
  }
  // Reached when the range lies wholly before the first exon or after the last.
  return "";
}

}  // namespace strandelia
