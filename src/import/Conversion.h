#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "import/MapChromosomes.h"
#include "import/TrackText.h"

namespace strandelia {

class Progress;

enum class TrackKind { Posn, Blast, Freq, Expr, Graph };

std::string_view KindName(TrackKind kind);
std::optional<TrackKind> KindNamed(std::string_view name);

// What a converter is given. Text formats come as their whole (decompressed) text; binary ones
// (bigWig, and VCF through htslib) read path themselves.
struct Conversion {
  std::string file;  // as the user named it, for messages
  std::string path;  // where to read it
  std::string_view text;
  std::optional<TrackKind> kind;  // asked for with --kind; each converter checks it
  std::optional<std::string> colour;
  bool full = false;  // bigWig: base-level values instead of a zoom level's
  Progress* progress = nullptr;
};

// Each converter writes the whole track (header lines and rows) into out, passing only the rows
// whose chromosome the filter accepts, and returns the kind it wrote. Errors are UserErrors of
// the form "FILE:LINE: what is wrong".
TrackKind ConvertBed(const Conversion& input, ChromosomeFilter& filter, TrackText& out);
TrackKind ConvertBedGraph(const Conversion& input, ChromosomeFilter& filter, TrackText& out);
TrackKind ConvertGff(const Conversion& input, bool gtf, ChromosomeFilter& filter, TrackText& out);
TrackKind ConvertBlast(const Conversion& input, ChromosomeFilter& filter, TrackText& out);
TrackKind ConvertVcf(const Conversion& input, ChromosomeFilter& filter, TrackText& out);
TrackKind ConvertBigWig(const Conversion& input, ChromosomeFilter& filter, TrackText& out);

// Refuses a --kind the format cannot become: "a BED file becomes a posn or expr track, not graph".
void CheckKind(const Conversion& input, std::string_view format,
               std::initializer_list<TrackKind> allowed);

}  // namespace strandelia
