#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "import/InputFormat.h"
#include "tracks/TrackKinds.h"

namespace strandelia {

class ChromosomeFilter;
class TrackOutput;
struct Conversion;

// Writes the whole track of the conversion's kind; see Convert.
using Converter = void (*)(const Conversion& input, ChromosomeFilter& filter, TrackOutput& out);

// One format the import commands read: everything the detector, the conversion, the help texts
// and the file dialogs know of it.
struct ImportFormat {
  InputFormat format;
  std::string_view name;   // lower case, the default menu folder of its tracks: "bedgraph"
  std::string_view title;  // as messages and help name it: "bedGraph"
  std::vector<std::string_view> extensions;  // without the dot, the first the usual one
  bool compressible;                         // a ".gz" may follow the extension
  std::vector<TrackKind> kinds;              // the first is the format's own
  bool rowsChooseKind;                       // posn, or expr when a row carries itemRgb
  bool genes;                                // new-map can take its genes from it
  std::string_view unit;                     // what it holds, as messages count it: "row"
  Converter convert;
};

// The formats, one row each.
std::span<const ImportFormat> ImportFormats();

// The row of the format.
const ImportFormat& ImportFormatOf(InputFormat format);

// "BED (.bed), GFF3 (.gff3, .gff) or GTF (.gtf)": the titles and extensions of the formats the
// predicate takes.
template <typename Predicate>
std::string ListedFormats(Predicate take) {
  std::string text;
  size_t last = std::string::npos;  // where the last format's title starts
  for (const ImportFormat& format : ImportFormats()) {
    if (!take(format)) continue;
    if (!text.empty()) text += ", ";
    last = text.size();
    text += std::string(format.title) + " (";
    for (std::string_view extension : format.extensions) {
      text += (text.back() == '(' ? "." : ", .") + std::string(extension);
    }
    text += ")";
  }
  if (last != std::string::npos && last > 0) text.replace(last - 2, 2, " or ");
  return text;
}

// "*.bed *.bed.gz *.gff3 ...": the file names of the formats the predicate takes, compressed ones
// too, for a file dialog's filter.
template <typename Predicate>
std::string FormatPatterns(Predicate take) {
  std::string patterns;
  for (const ImportFormat& format : ImportFormats()) {
    if (!take(format)) continue;
    for (std::string_view extension : format.extensions) {
      const std::string pattern = "*." + std::string(extension);
      patterns += (patterns.empty() ? "" : " ") + pattern;
      if (format.compressible) patterns += " " + pattern + ".gz";
    }
  }
  return patterns;
}

// The filter of a dialog that opens tracks: every import format and every track kind, each
// pattern once, then all files.
std::string TrackFileFilter();

}  // namespace strandelia
