// BED: the annotation reader turns its 0-based half-open intervals into the map's 1-based
// inclusive ones.
#include <algorithm>
#include <exception>

#include "base/Fields.h"
#include "base/Format.h"
#include "base/UserError.h"
#include "import/Annotation.h"
#include "import/BedRows.h"
#include "import/Conversion.h"
#include "import/Coordinates.h"
#include "import/InputError.h"
#include "import/TrackOutput.h"

namespace strandelia {
namespace {

constexpr size_t kItemRgb = 8;
constexpr const char* kBedColumns =
    "chromosome\tstart\tend\tname\tscore\tstrand\tthickStart\tthickEnd\titemRgb\tblockCount\t"
    "blockSizes\tblockStarts";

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
  const std::string_view id = fFilter.MapIdOrCount(feature.chromosome);
  if (id.empty()) return;
  if (const std::string past = fFilter.PastEnd(feature.chromosome, feature.end); !past.empty()) {
    reader.Fail("the row " + past);
  }
  TrackWriter& out = fOut.Writer();
  out.Field(id).Field(feature.start).Field(feature.end);
  for (size_t i = 3; i < feature.fields.size(); ++i) out.Field(feature.fields[i]);
  if (fKind == TrackKind::Expr) out.Field(rowColour.value_or(fColour));
  out.EndRow();
}

void ConvertBed(const Conversion& input, ChromosomeFilter& filter, TrackOutput& out) {
  BedRows rows(input, filter, out);
  AnnotationReader reader(input.path, input.file, InputFormat::Bed, input.progress);
  Feature feature;
  while (reader.Next(feature)) rows.Write(reader, feature);
}

}  // namespace strandelia
