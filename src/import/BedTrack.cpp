// BED: the annotation reader turns its 0-based half-open intervals into the map's 1-based
// inclusive ones.
#include <algorithm>
#include <charconv>
#include <cstring>
#include <exception>

#include "base/Fields.h"
#include "base/Format.h"
#include "base/Interruption.h"
#include "base/UserError.h"
#include "import/Annotation.h"
#include "import/BedModel.h"
#include "import/BedRows.h"
#include "import/Conversion.h"
#include "import/Coordinates.h"
#include "import/InputError.h"
#include "import/InputText.h"
#include "import/Progress.h"
#include "import/TrackOutput.h"

namespace strandelia {
namespace {

constexpr size_t kItemRgb = 8;
constexpr size_t kBedFields = 12;
// A row with blocks or a thick part adds its exons and coding part after the twelve fields.
constexpr const char* kBedColumns =
    "chromosome\tstart\tend\tname\tscore\tstrand\tthickStart\tthickEnd\titemRgb\tblockCount\t"
    "blockSizes\tblockStarts\texons\tcoding";

bool CarriesColour(const Feature& feature) {
  return feature.fields.size() > kItemRgb &&
         feature.fields[kItemRgb].find(',') != std::string_view::npos;
}

// itemRgb "R,G,B" as a colour value $00BBGGRR; "0" and "." carry no colour.
std::optional<std::string> ColourOfItemRgb(const AnnotationReader& reader,
                                           std::string_view itemRgb) {
  if (itemRgb == "0" || itemRgb == "." || itemRgb.empty()) return std::nullopt;
  std::string_view parts[4];
  int64_t rgb[3] = {};
  bool valid = SplitFirstFields(itemRgb, ',', parts, 4) == 3;
  for (int i = 0; valid && i < 3; ++i) {
    const auto value = ParseCount(parts[i]);
    valid = value && *value <= 255;
    if (valid) rgb[i] = *value;
  }
  if (!valid) {
    reader.Fail("the itemRgb " + Quoted(itemRgb) +
                " is not three numbers from 0 to 255 separated by commas");
  }
  return Format("$00%02X%02X%02X", static_cast<int>(rgb[2]), static_cast<int>(rgb[1]),
                static_cast<int>(rgb[0]));
}

// A posn track's colour; an expr track's only fills in for rows without itemRgb.
std::string ColourOf(TrackKind kind, const Conversion& input) {
  if (kind == TrackKind::Expr) return input.colourAsked ? *input.colour : "clGray";
  return input.colour.value();
}

}  // namespace

BedRows::BedRows(const Conversion& input, ChromosomeFilter& filter, TrackOutput& out)
    : fInput(input),
      fKind(input.kind.value_or(TrackKind::Posn)),
      fMayBecomeExpr(input.rowsChooseKind && fKind == TrackKind::Posn),
      fColour(ColourOf(fKind, input)),
      fFilter(filter),
      fOut(out) {
  WriteHeader();
}

void BedRows::WriteHeader() {
  TrackWriter& out = fOut.Writer();
  if (fKind == TrackKind::Expr) {
    out.Header("colours from itemRgb; rows without one in " + fColour);
    out.Header(std::string(kBedColumns) + "\tcolour");
  } else {
    out.Header(fColour);
    out.Header(kBedColumns);
  }
}

void BedRows::KeepExprError(const AnnotationReader& reader, const Feature& feature) {
  if (fExprError || feature.fields.size() <= kItemRgb) return;
  try {
    ColourOfItemRgb(reader, feature.fields[kItemRgb]);
  } catch (const UserError&) {
    fExprError = std::current_exception();
  }
}

// The rows before the first coloured one carry no colour: as expr rows they are their posn rows
// with the fallback colour added.
void BedRows::BecomeExpr() {
  fMayBecomeExpr = false;
  fKind = TrackKind::Expr;
  fColour = ColourOf(fKind, fInput);
  // The expr file is refused, as it was before any row, ahead of the rows' errors.
  fOut.Restart(fKind);
  if (fExprError) std::rethrow_exception(fExprError);
  WriteHeader();
  TrackWriter& out = fOut.Writer();
  fOut.ForEachEarlierRow([&](std::string_view row) { out.Field(row).Field(fColour).EndRow(); });
}

std::string_view BedRows::MapIdOfRow(const AnnotationReader& reader, std::string_view chromosome,
                                     int64_t end) {
  const std::string_view id = fFilter.MapIdOrCount(chromosome);
  if (id.empty()) return id;
  if (const std::string past = fFilter.PastEnd(chromosome, end); !past.empty()) {
    reader.Fail("the row " + past);
  }
  return id;
}

namespace {

// Digits as to_chars writes a number: no leading zero but in "0" itself.
bool IsPlainNumber(std::string_view digits) {
  return !digits.empty() && (digits[0] != '0' || digits.size() == 1);
}

// Makes the plain number in digits[0, size) one greater where it stands, the bytes after it up
// to end moving one on when it grows a digit; gives the new end.
char* Increment(char* digits, size_t size, char* end) {
  char* at = digits + size - 1;
  while (at >= digits && *at == '9') *at-- = '0';
  if (at >= digits) {
    ++*at;
    return end;
  }
  std::memmove(digits + 1, digits, static_cast<size_t>(end - digits));
  *digits = '1';
  return end + 1;
}

// The row whole into the writer's buffer: rest starts with its TAB. A row of plain numbers
// comes as its line's tail from the start field on, copied as it stands with the start one up;
// other rows are written from the span.
void WriteRow(TrackWriter& out, std::string_view id, const MapSpan& span, std::string_view rest,
              std::string_view plainTail, size_t startDigits) {
  const size_t longest = id.size() + rest.size() + 2 * 24 + 4;
  if (longest > TrackWriter::kLongestRoom) {
    out.Field(id).Field(span.start).Field(span.end);
    if (!rest.empty()) out.Field(rest.substr(1));
    out.EndRow();
    return;
  }
  char* at = out.Room(longest);
  at = std::copy(id.begin(), id.end(), at);
  *at++ = '\t';
  if (!plainTail.empty()) {
    char* const start = at;
    at = Increment(start, startDigits, std::copy(plainTail.begin(), plainTail.end(), start));
  } else {
    at = std::to_chars(at, at + 24, span.start).ptr;
    *at++ = '\t';
    at = std::to_chars(at, at + 24, span.end).ptr;
    at = std::copy(rest.begin(), rest.end(), at);
  }
  *at++ = '\r';
  *at++ = '\n';
  out.WroteRow(at);
}

}  // namespace

bool BedRows::WritePlain(const AnnotationReader& reader, std::string_view line) {
  // Lines the reader skips or reads otherwise; with no thickEnd field a row has no coding part,
  // neither carries a colour nor holds one that expr would refuse.
  constexpr size_t kPlainFields = 7;
  if (fKind != TrackKind::Posn || line.empty() || static_cast<unsigned char>(line[0]) <= ' ' ||
      line[0] == '#' || line.starts_with("track") || line.starts_with("browser")) {
    return false;
  }
  static_assert(sizeof fPlainFields / sizeof fPlainFields[0] == kPlainFields + 1);
  std::string_view* const fields = fPlainFields;
  const size_t count = SplitFirstFields(line, '\t', fields, kPlainFields + 1);
  if (count < 3 || count > kPlainFields || fields[0].empty()) return false;
  const char* const lineEnd = line.data() + line.size();
  const std::optional<int64_t> start = ParseCount(fields[1], lineEnd);
  const std::optional<int64_t> end = ParseCount(fields[2], lineEnd);
  if (!start || !end || *start > kLastPosition || *end > kLastPosition || *end < *start ||
      (count >= 6 && !IsStrand(fields[5]))) {
    return false;
  }
  const MapSpan span = SpanOfBedInterval(*start, *end);
  const std::string_view id = MapIdOfRow(reader, fields[0], span.end);
  if (id.empty()) return true;
  // The other fields as they stand, TABs between them.
  const std::string_view rest =
      count > 3 ? line.substr(static_cast<size_t>(fields[3].data() - line.data()) - 1) : "";
  // Start, end and the rest follow one another in the line.
  const bool plainTexts = *end > *start && IsPlainNumber(fields[1]) && IsPlainNumber(fields[2]);
  const std::string_view tail =
      plainTexts ? line.substr(static_cast<size_t>(fields[1].data() - line.data())) : "";
  WriteRow(fOut.Writer(), id, span, rest, tail, fields[1].size());
  return true;
}

void BedRows::Write(const AnnotationReader& reader, const Feature& feature) {
  if (fMayBecomeExpr) {
    if (CarriesColour(feature)) {
      BecomeExpr();
    } else {
      KeepExprError(reader, feature);
    }
  }
  std::optional<std::string> rowColour;
  if (fKind == TrackKind::Expr && feature.fields.size() > kItemRgb) {
    rowColour = ColourOfItemRgb(reader, feature.fields[kItemRgb]);
  }
  const BedStructure structure = BedStructureOf(reader, feature);
  const std::string_view id = MapIdOfRow(reader, feature.chromosome, feature.end);
  if (id.empty()) return;
  TrackWriter& out = fOut.Writer();
  out.Field(id).Field(feature.start).Field(feature.end);
  for (size_t i = 3; i < feature.fields.size(); ++i) out.Field(feature.fields[i]);
  if (!structure.Empty()) {
    for (size_t i = feature.fields.size(); i < kBedFields; ++i) out.Field("");
    out.Field(SpansText(structure.exons));
    out.Field(structure.coding ? SpansText({*structure.coding}) : "");
  }
  if (fKind == TrackKind::Expr) out.Field(rowColour.value_or(fColour));
  out.EndRow();
}

void ConvertBed(const Conversion& input, ChromosomeFilter& filter, TrackOutput& out) {
  BedRows rows(input, filter, out);
  AnnotationReader reader(input.file, InputFormat::Bed);
  InputLines lines(input.path);
  Feature feature;
  int64_t number = 0;
  for (std::string_view line; lines.Next(line);) {
    if (input.progress != nullptr) input.progress->Update(lines.Position());
    reader.SetLineNumber(++number);
    ThrowIfInterrupted();
    if (!rows.WritePlain(reader, line) && reader.ParseLine(line, feature)) {
      rows.Write(reader, feature);
    }
  }
}

}  // namespace strandelia
