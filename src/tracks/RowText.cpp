/*
 * Turns a track row's tab-separated line into what a person reads: a label, a one-line description
 * and a capped list of detail lines. RowTextReader reads a row's bytes again from its source file
 * at the row's offset, and only while the file's identity still matches the one the rows were
 * parsed from. The other functions split a line's first kFields fields once into RowFields. They
 * find columns by the names in the track's column line, or by fixed positions for a posn track
 * that has none.
 */
#include "tracks/RowText.h"

#include <algorithm>
#include <array>
#include <span>

#include "base/Attributes.h"
#include "base/ByteScan.h"
#include "base/Encoding.h"
#include "base/Fields.h"
#include "base/Format.h"
#include "base/IntegerText.h"
#include "base/NumberText.h"
#include "base/UserError.h"

namespace strandelia {
namespace {

constexpr size_t kFields = 32;

// Fields past the 32nd are not split. Field gives an empty view for a missing column or an index
// past the line's fields, so callers treat an absent column and an empty field alike.
struct RowFields {
  std::array<std::string_view, kFields> at;
  size_t count = 0;

  explicit RowFields(std::string_view line)
      : count(SplitFirstFields(line, '\t', at.data(), kFields)) {}
  std::string_view Field(std::optional<size_t> index) const {
    return index && *index < count ? at[*index] : std::string_view();
  }
  std::string_view Last() const { return count > 0 ? at[count - 1] : std::string_view(); }
};

// Names are tried in the order given, and the first one the header has wins; {"name", "id",
// "query"} picks "name" over "id" when both are present.
std::optional<size_t> ColumnOf(const TrackRows& rows,
                               std::initializer_list<std::string_view> names) {
  for (std::string_view name : names) {
    const auto& given = rows.columns.names;
    const auto found = std::find(given.begin(), given.end(), name);
    if (found != given.end()) return static_cast<size_t>(found - given.begin());
  }
  return std::nullopt;
}

// A posn track without a column line is read at fixed positions, as gene lines lay out their
// fields.
bool PosnLayout(const TrackRows& rows) {
  return rows.columns.names.empty() && rows.kind == TrackKind::Posn;
}

std::string ValueText(std::string_view text) {
  return text.empty() ? std::string("none") : std::string(text);
}

// The freq class a value falls in: the last threshold it reaches, or below the first.
std::string FreqClass(const TrackRows& rows, std::string_view valueText) {
  const std::vector<Number>& thresholds = rows.columns.thresholds;
  if (thresholds.empty()) return {};
  const Number value = NumberOr(valueText, 10);
  size_t reached = 0;
  while (reached < thresholds.size() && thresholds[reached] <= value) ++reached;
  if (reached == 0) return ", class below " + FormatGeneral(thresholds[0]);
  return ", class \u2265 " + FormatGeneral(thresholds[reached - 1]);
}

// Columns a row's details leave out: DescribeRow gives them, or they only shape its drawing.
constexpr std::string_view kUndetailedColumns[] = {
    "chromosome", "start",      "end",        "name",       "strand",   "ref",
    "alt",        "value",      "evalue",     "thickStart", "thickEnd", "itemRgb",
    "colour",     "blockCount", "blockSizes", "blockStarts"};
// Columns that hold many attributes, listed one by one.
constexpr std::string_view kAttributeColumns[] = {"attributes", "info"};
// A detail line is cut here: a tooltip does not wrap.
constexpr size_t kLongestDetail = 200;

bool Among(std::string_view name, std::span<const std::string_view> names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Counts every detail that is not empty but keeps only the first kMostDetails lines, so Take can
// say how many were left out.
class Details {
 public:
  void Add(std::string_view key, std::string text) {
    // Empty and "." values are neither shown nor counted.
    if (text.empty() || text == ".") return;
    ++fCount;
    if (fLines.size() >= kMostDetails) return;
    std::string line = key.empty() ? std::move(text) : std::string(key) + ": " + std::move(text);
    if (line.size() > kLongestDetail) {
      // The line is trimmed to a complete UTF-8 prefix of its first kLongestDetail bytes, then
      // gets an ellipsis; without such a prefix only the ellipsis remains.
      line.resize(CompleteUtf8Prefix(std::string_view(line).substr(0, kLongestDetail)).value_or(0));
      line += "\u2026";
    }
    fLines.push_back(std::move(line));
  }
  void AddAttributes(std::string_view text, AttributeStyle style) {
    ForEachAttribute(style, text, [&](std::string_view key, std::string_view value) {
      // A key without a value is shown alone, with no "key: " before it.
      if (value.empty()) {
        Add("", ReadableAttribute(style, key));
      } else {
        Add(ReadableAttribute(style, key), ReadableAttribute(style, value));
      }
    });
  }
  // A field of the form key=value, as gene lines carry their attributes, or a bare value.
  void AddField(std::string_view field) {
    const size_t equals = field.find('=');
    // A field with no '=', or one that starts with '=', is shown whole as a bare value; otherwise
    // the text before the first '=' is the key, so "gene_id=X" gives "gene_id: X".
    if (equals == std::string_view::npos || equals == 0) {
      Add("", ReadableAttribute(AttributeStyle::Plain, field));
    } else {
      Add(field.substr(0, equals),
          ReadableAttribute(AttributeStyle::Plain, field.substr(equals + 1)));
    }
  }
  std::vector<std::string> Take() {
    // With 20 details counted, 16 lines are kept and "and 4 more" is added. The lines are moved
    // out, so later calls find none kept.
    if (fCount > fLines.size())
      fLines.push_back("and " + std::to_string(fCount - fLines.size()) + " more");
    return std::move(fLines);
  }

 private:
  std::vector<std::string> fLines;
  size_t fCount = 0;
};

}  // namespace

// Without known offsets, when the file cannot be opened, or when its identity differs from the
// rows' source, fFile stays empty and every Line call gives none.
RowTextReader::RowTextReader(const TrackRows& rows, const std::string& nativePath) : fRows(rows) {
  if (!rows.offsetsKnown) return;
  try {
    fFile.emplace(nativePath);
  } catch (const UserError&) {
    return;
  }
  if (!(fFile->Identity() == rows.source)) fFile.reset();
}

std::optional<std::string> RowTextReader::Line(const RowRef& ref) {
  if (!fFile) return std::nullopt;
  // The offset comes from the row's block, so ref must name a block and a row of these rows.
  const uint64_t offset = fRows.blocks[ref.block].OffsetOf(ref.row);
  if (offset >= fFile->Size()) return std::nullopt;
  // A single chunk of at most kLongestRow bytes is read. A longer line is cut, and a short read
  // near the end of the file shrinks the buffer to what arrived.
  std::string bytes(kLongestRow, '\0');
  try {
    fFile->SeekTo(offset);
    bytes.resize(fFile->ReadChunk(bytes.data(), bytes.size()));
  } catch (const UserError&) {
    return std::nullopt;
  }
  // Only the bytes before the line break are kept, which drops the start of the following rows.
  bytes.resize(bytescan::FindLineBreak<true>(bytes.data(), 0, bytes.size()));
  // Windows-1252 text is converted to UTF-8 here, and the trimming below applies only to text that
  // is already UTF-8.
  if (fRows.windows1252) return DecodeWindows1252(bytes);
  // A cut may leave half a character behind.
  if (const std::optional<size_t> whole = CompleteUtf8Prefix(bytes)) bytes.resize(*whole);
  return bytes;
}

RowLabel LabelOfRow(const TrackRows& rows, std::string_view line) {
  const RowFields fields(line);
  const bool posn = PosnLayout(rows);
  RowLabel label;
  // The name comes from the fifth field for a posn row without a header; otherwise from the first
  // of name, id or query that the header has.
  label.name = std::string(
      fields.Field(posn ? std::optional<size_t>(4) : ColumnOf(rows, {"name", "id", "query"})));
  const std::string_view strand =
      fields.Field(posn ? std::optional<size_t>(3) : ColumnOf(rows, {"strand"}));
  if (strand == "+" || strand == "-") label.strand = strand[0];
  return label;
}

std::string DescribeRow(const TrackRows& rows, std::string_view line) {
  const RowFields fields(line);
  const RowLabel label = LabelOfRow(rows, line);
  std::string text = label.name;
  // Name "abc" with strand '-' gives "abc (-)", and a row without a name gives "(-)".
  if (label.strand != 0) text += std::string(text.empty() ? "" : " ") + "(" + label.strand + ")";
  const std::string_view ref = fields.Field(ColumnOf(rows, {"ref"}));
  const std::string_view alt = fields.Field(ColumnOf(rows, {"alt"}));
  if (!ref.empty() || !alt.empty()) {
    // Alleles are shown as ref>alt whenever either side is present, even if the other is empty.
    text += (text.empty() ? "" : " ") + std::string(ref) + ">" + std::string(alt);
  }
  const auto add = [&text](const std::string& part) { text += (text.empty() ? "" : ", ") + part; };
  // Each kind adds its own value: a blast hit's e-value from the seventh field, and a freq or
  // graph row's value from its last field. Posn and expr rows add none.
  switch (rows.kind) {
    case TrackKind::Blast:
      add("e-value " + ValueText(fields.Field(6)));
      break;
    case TrackKind::Freq:
      add("value " + ValueText(fields.Last()) + FreqClass(rows, fields.Last()));
      break;
    case TrackKind::Graph:
      add("value " + ValueText(fields.Last()));
      break;
    case TrackKind::Posn:
    case TrackKind::Expr:
      break;
  }
  const std::optional<int32_t> start = ParseInteger(fields.Field(1));
  const std::optional<int32_t> end = ParseInteger(fields.Field(2));
  // The second and third fields are taken as start and end whatever the header calls them, and
  // both must parse for the nucleotides to be shown.
  if (start && end) add("nt " + GroupedDigits(*start) + "-" + GroupedDigits(*end));
  return text;
}

std::vector<std::string> DetailsOfRow(const TrackRows& rows, std::string_view line) {
  const RowFields fields(line);
  const std::vector<std::string>& names = rows.columns.names;
  Details details;
  // Without a column line only a posn row's fields are known: gene lines' attributes follow
  // its fifth.
  const size_t named = PosnLayout(rows) ? 5 : names.size();
  // A track that is not posn and whose header names no columns has no details.
  if (named == 0) return {};
  const std::optional<size_t> label = ColumnOf(rows, {"name", "id", "query"});
  // Only columns that the header names and the line holds are walked. The label column and the
  // columns that DescribeRow or the drawing already use are skipped.
  for (size_t i = 0; i < std::min(names.size(), fields.count); ++i) {
    const std::string_view name = names[i];
    if (i == label || Among(name, kUndetailedColumns)) continue;
    if (Among(name, kAttributeColumns)) {
      // The info column is always read in GFF3 style, and the style of an attributes column is
      // taken from its own text.
      details.AddAttributes(
          fields.at[i], name == "info" ? AttributeStyle::Gff3 : StyleOfAttributes(fields.at[i]));
    } else {
      details.Add(name, ReadableAttribute(AttributeStyle::Plain, fields.at[i]));
    }
  }
  // An expr row's colour comes last, after any column its header names.
  const size_t end =
      rows.kind == TrackKind::Expr && fields.count > named ? fields.count - 1 : fields.count;
  // Fields past the named ones are each shown as key=value or as a bare value; for an expr row
  // with extra fields, the last field is left out.
  for (size_t i = named; i < end; ++i) details.AddField(fields.at[i]);
  return details.Take();
}

}  // namespace strandelia
