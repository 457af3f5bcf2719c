// GFF3 and GTF: a row for each transcript, with the exons and coding part of its model, and for
// each feature that has no transcript below it.
#include <map>
#include <string>
#include <vector>

#include "base/UserError.h"
#include "import/Annotation.h"
#include "import/AnnotationModels.h"
#include "import/Conversion.h"
#include "import/GeneLines.h"
#include "import/InputError.h"

namespace strandelia {
namespace {

// Colours that stay apart on the map's white background, handed to feature types in the order
// they first appear.
constexpr const char* kTypeColours[] = {"clNavy",  "clRed",    "clGreen",  "clPurple",  "clTeal",
                                        "clOlive", "clMaroon", "clBlue",   "clFuchsia", "clGray",
                                        "clLime",  "clAqua",   "clSilver", "clBlack"};

// Walks the rows in order and gives each type the next colour the first time it appears, so gene,
// exon, gene yields gene=clNavy and exon=clRed. The same pairs are appended to legend as
// "type=colour", joined by ", ".
std::map<std::string, std::string, std::less<>> ColoursOfTypes(const std::vector<ModelRow>& rows,
                                                               std::string& legend) {
  std::map<std::string, std::string, std::less<>> colours;
  for (const ModelRow& row : rows) {
    if (colours.find(row.type) != colours.end()) continue;
    // colours.size() is the number of distinct types seen so far. The modulo wraps the index after
    // the 14 colours, so a 15th type gets clNavy again, the same as the first.
    const char* colour = kTypeColours[colours.size() % std::size(kTypeColours)];
    colours.emplace(row.type, colour);
    legend += (legend.empty() ? "" : ", ") + row.type + "=" + colour;
  }
  return colours;
}

// Feeds every feature, with its line number, to AnnotationModels and calls Finish once the last
// one is added, before Rows. The lengths from the sequence-region directives go to the filter, so
// that PastEnd can check rows against them.
std::vector<ModelRow> ReadModels(const Conversion& input, InputFormat format,
                                 ChromosomeFilter& filter) {
  AnnotationModels models(input.file, format);
  AnnotationReader reader(input.path, input.file, format, input.progress);
  SequenceNotes notes;
  reader.OnDirective([&notes](std::string_view line) { NoteSequenceRegion(line, notes); });
  Feature feature;
  while (reader.Next(feature)) models.Add(feature, reader.LineNumber());
  models.Finish();
  // Lengths reach the filter only after the whole file is read, so a directive that comes late
  // still counts for every row.
  for (const auto& [name, length] : notes.lengths) filter.NoteLength(name, length);
  return models.Rows();
}

}  // namespace

void ConvertGff(const Conversion& input, bool gtf, ChromosomeFilter& filter, TrackWriter& out) {
  const InputFormat format = gtf ? InputFormat::Gtf : InputFormat::Gff3;
  const TrackKind kind = input.kind.value_or(TrackKind::Posn);
  // Refused before the file is read, since in expr the colours come from the feature types.
  if (kind == TrackKind::Expr && input.colour) {
    throw UserError(
        "with --kind expr every feature type gets a colour of its own: --colour does not apply");
  }
  const std::vector<ModelRow> rows = ReadModels(input, format, filter);
  std::map<std::string, std::string, std::less<>> colours;
  if (kind == TrackKind::Expr) {
    std::string legend;
    colours = ColoursOfTypes(rows, legend);
    out.Header("colours by feature type: " + legend);
    out.Header(std::string(kModelColumns) + "\tcolour");
  } else {
    // In posn, the first header line is the one colour of the whole track.
    out.Header(input.colour.value());
    out.Header(kModelColumns);
  }
  for (const ModelRow& row : rows) {
    // An empty id means the map has no chromosome for the row; the row is left out.
    const std::string_view id = filter.MapIdOrCount(row.chromosome);
    if (id.empty()) continue;
    // A non-empty text describes how the row runs past the chromosome's known length. The error
    // points at the row's own line in the input.
    if (const std::string past = filter.PastEnd(row.chromosome, row.end); !past.empty()) {
      ThrowLineError(input.file, row.line, "the feature " + past);
    }
    out.Field(id).Field(ModelFieldsText(row));
    // The lookup always finds the type, because the colours were built from these same rows.
    if (kind == TrackKind::Expr) out.Field(colours.find(row.type)->second);
    out.EndRow();
  }
}

}  // namespace strandelia
