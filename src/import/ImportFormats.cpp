/*
 * Holds the table of every import format, built once on first use, and the lookups over it. The
 * order of the rows is the order that extension detection, ListedFormats, FormatPatterns and the
 * help texts follow. Formats whose converters write plain rows get a lambda that hands over
 * out.Writer(). BED, bigBed, BAM and CRAM pass the TrackOutput itself to their converters.
 */
#include "import/ImportFormats.h"

#include <algorithm>

#include "import/Conversion.h"

namespace strandelia {
namespace {

// The unit most formats count in; BAM and CRAM count reads instead.
constexpr std::string_view kRow = "row";

// Each row gives, in ImportFormat's field order: format, name, title, extensions, compressible,
// kinds with the format's own first, rowsChooseKind, genes, unit and converter.
std::vector<ImportFormat> MakeFormats() {
  using K = TrackKind;
  return {
      {InputFormat::Bed,
       "bed",
       "BED",
       {"bed"},
       true,
       {K::Posn, K::Expr},
       true,
       true,
       kRow,
       ConvertBed},
      {InputFormat::Gff3,
       "gff3",
       "GFF3",
       {"gff3", "gff"},
       true,
       {K::Posn, K::Expr},
       false,
       true,
       kRow,
       [](const Conversion& input, ChromosomeFilter& filter, TrackOutput& out) {
         ConvertGff(input, false, filter, out.Writer());
       }},
      {InputFormat::Gtf,
       "gtf",
       "GTF",
       {"gtf"},
       true,
       {K::Posn, K::Expr},
       false,
       true,
       kRow,
       [](const Conversion& input, ChromosomeFilter& filter, TrackOutput& out) {
         ConvertGff(input, true, filter, out.Writer());
       }},
      {InputFormat::BedGraph,
       "bedgraph",
       "bedGraph",
       {"bedgraph", "bdg", "bg"},
       true,
       {K::Graph},
       false,
       false,
       kRow,
       [](const Conversion& input, ChromosomeFilter& filter, TrackOutput& out) {
         ConvertBedGraph(input, filter, out.Writer());
       }},
      {InputFormat::BigWig,
       "bigwig",
       "bigWig",
       {"bw", "bigwig"},
       false,
       {K::Graph},
       false,
       false,
       kRow,
       [](const Conversion& input, ChromosomeFilter& filter, TrackOutput& out) {
         ConvertBigWig(input, filter, out.Writer());
       }},
      {InputFormat::BigBed,
       "bigbed",
       "bigBed",
       {"bb", "bigbed"},
       false,
       {K::Posn, K::Expr},
       true,
       false,
       kRow,
       ConvertBigBed},
      {InputFormat::Vcf,
       "vcf",
       "VCF",
       {"vcf"},
       true,
       {K::Posn},
       false,
       false,
       kRow,
       [](const Conversion& input, ChromosomeFilter& filter, TrackOutput& out) {
         ConvertVcf(input, filter, out.Writer());
       }},
      {InputFormat::Blast,
       "blast",
       "BLAST",
       {"blast", "outfmt6", "m8"},
       true,
       {K::Blast},
       false,
       false,
       kRow,
       [](const Conversion& input, ChromosomeFilter& filter, TrackOutput& out) {
         ConvertBlast(input, filter, out.Writer());
       }},
      {InputFormat::Bam,
       "bam",
       "BAM",
       {"bam"},
       false,
       {K::Graph},
       false,
       false,
       "read",
       ConvertAlignments},
      {InputFormat::Cram,
       "cram",
       "CRAM",
       {"cram"},
       false,
       {K::Graph},
       false,
       false,
       "read",
       ConvertAlignments},
  };
}

}  // namespace

// Built on the first call; the static vector lives for the rest of the program, so the span stays
// valid.
std::span<const ImportFormat> ImportFormats() {
  static const std::vector<ImportFormat> formats = MakeFormats();
  return formats;
}

// Linear search. Each of the ten InputFormat values has one row in MakeFormats.
const ImportFormat& ImportFormatOf(InputFormat format) {
  const auto formats = ImportFormats();
  return *std::find_if(formats.begin(), formats.end(),
                       [&](const ImportFormat& each) { return each.format == format; });
}

// Starts from every format's patterns and appends "*.kind" for each track kind not already there.
// The check needs a trailing blank or the string's end, so "*.bed" within "*.bedgraph" does not
// count as present.
std::string TrackFileFilter() {
  std::string patterns = FormatPatterns([](const ImportFormat&) { return true; });
  for (TrackKind kind : kTrackKinds) {
    const std::string pattern = "*." + std::string(KindName(kind));
    if (patterns.find(pattern + " ") == std::string::npos && !patterns.ends_with(pattern)) {
      patterns += " " + pattern;
    }
  }
  // Two filters separated by ";;": the known files, then everything.
  return "Tracks and annotations (" + patterns + ");;All files (*)";
}

}  // namespace strandelia
