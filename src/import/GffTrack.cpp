#include <map>
#include <string>

#include "base/UserError.h"
#include "import/Annotation.h"
#include "import/Conversion.h"

namespace strandelia {
namespace {

// Colours that stay apart on the map's white background, handed to feature types in the order
// they first appear.
constexpr const char* kTypeColours[] = {"clNavy",  "clRed",    "clGreen",  "clPurple",  "clTeal",
                                        "clOlive", "clMaroon", "clBlue",   "clFuchsia", "clGray",
                                        "clLime",  "clAqua",   "clSilver", "clBlack"};

std::map<std::string, std::string, std::less<>> ColoursOfTypes(const Conversion& input,
                                                               InputFormat format,
                                                               std::string& legend) {
  std::map<std::string, std::string, std::less<>> colours;
  AnnotationReader reader(input.path, input.file, format);
  Feature feature;
  while (reader.Next(feature)) {
    if (colours.find(feature.type) != colours.end()) continue;
    const char* colour = kTypeColours[colours.size() % std::size(kTypeColours)];
    colours.emplace(feature.type, colour);
    legend += (legend.empty() ? "" : ", ") + std::string(feature.type) + "=" + colour;
  }
  return colours;
}

}  // namespace

void ConvertGff(const Conversion& input, bool gtf, ChromosomeFilter& filter, TrackWriter& out) {
  const InputFormat format = gtf ? InputFormat::Gtf : InputFormat::Gff3;
  const TrackKind kind = input.kind.value_or(TrackKind::Posn);
  std::map<std::string, std::string, std::less<>> colours;
  if (kind == TrackKind::Expr) {
    if (input.colour) {
      throw UserError(
          "with --kind expr every feature type gets a colour of its own: --colour "
          "does not apply");
    }
    std::string legend;
    colours = ColoursOfTypes(input, format, legend);
    out.Header("colours by feature type: " + legend);
    out.Header("chromosome\tstart\tend\tstrand\tname\ttype\tcolour");
  } else {
    out.Header(input.colour.value());
    out.Header("chromosome\tstart\tend\tstrand\tname\ttype");
  }
  AnnotationReader reader(input.path, input.file, format, input.progress);
  Feature feature;
  while (reader.Next(feature)) {
    const std::string_view id = filter.MapIdOrCount(feature.chromosome);
    if (id.empty()) continue;
    if (const std::string past = filter.PastEnd(feature.chromosome, feature.end); !past.empty()) {
      reader.Fail("the feature " + past);
    }
    out.Field(id).Field(feature.start).Field(feature.end).Field(feature.strand);
    out.Field(FeatureName(format, feature)).Field(feature.type);
    if (kind == TrackKind::Expr) out.Field(colours.find(feature.type)->second);
    out.EndRow();
  }
}

}  // namespace strandelia
