// BED: the annotation reader turns its 0-based half-open intervals into the map's 1-based
// inclusive ones.
#include <algorithm>

#include "base/Fields.h"
#include "base/Format.h"
#include "import/Annotation.h"
#include "import/BedRows.h"
#include "import/Conversion.h"
#include "import/Coordinates.h"
#include "import/InputError.h"

namespace strandelia {
namespace {

constexpr size_t kItemRgb = 8;
constexpr const char* kBedColumns =
    "chromosome\tstart\tend\tname\tscore\tstrand\tthickStart\tthickEnd\titemRgb\tblockCount\t"
    "blockSizes\tblockStarts";

bool HasColour(std::string_view itemRgb) {
  return itemRgb.find(',') != std::string_view::npos;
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

}  // namespace

bool CarriesColour(const Feature& feature) {
  return feature.fields.size() > kItemRgb && HasColour(feature.fields[kItemRgb]);
}

BedRows::BedRows(const Conversion& input, ChromosomeFilter& filter, TrackWriter& out)
    : fKind(input.kind.value_or(TrackKind::Posn)),
      // An expr track's colour only fills in for rows without itemRgb.
      fColour(fKind == TrackKind::Expr ? input.colour.value_or("clGray") : input.colour.value()),
      fFilter(filter),
      fOut(out) {
  if (fKind == TrackKind::Expr) {
    out.Header("colours from itemRgb; rows without one in " + fColour);
    out.Header(std::string(kBedColumns) + "\tcolour");
  } else {
    out.Header(fColour);
    out.Header(kBedColumns);
  }
}

void BedRows::Write(const AnnotationReader& reader, const Feature& feature) {
  std::optional<std::string> rowColour;
  if (fKind == TrackKind::Expr && feature.fields.size() > kItemRgb) {
    rowColour = ColourOfItemRgb(reader, feature.fields[kItemRgb]);
  }
  const std::string_view id = fFilter.MapIdOrCount(feature.chromosome);
  if (id.empty()) return;
  if (const std::string past = fFilter.PastEnd(feature.chromosome, feature.end); !past.empty()) {
    reader.Fail("the row " + past);
  }
  fOut.Field(id).Field(feature.start).Field(feature.end);
  for (size_t i = 3; i < feature.fields.size(); ++i) fOut.Field(feature.fields[i]);
  if (fKind == TrackKind::Expr) fOut.Field(rowColour.value_or(fColour));
  fOut.EndRow();
}

bool BedRowsCarryColours(const Conversion& input) {
  AnnotationReader reader(input.path, input.file, InputFormat::Bed);
  Feature feature;
  while (reader.Next(feature)) {
    if (CarriesColour(feature)) return true;
  }
  return false;
}

void ConvertBed(const Conversion& input, ChromosomeFilter& filter, TrackWriter& out) {
  BedRows rows(input, filter, out);
  AnnotationReader reader(input.path, input.file, InputFormat::Bed, input.progress);
  Feature feature;
  while (reader.Next(feature)) rows.Write(reader, feature);
}

}  // namespace strandelia
