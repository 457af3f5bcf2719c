#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "import/InputFormat.h"
#include "import/MapChromosomes.h"
#include "import/TrackOutput.h"
#include "import/TrackWriter.h"
#include "tracks/TrackFile.h"

namespace strandelia {

class Progress;

// What a converter is given: every converter reads path itself, a line or a block at a time, so
// that memory does not grow with the file.
struct Conversion {
  std::string file;               // as the user named it, for messages
  std::string path;               // where to read it
  std::string map;                // the map's folder
  std::optional<TrackKind> kind;  // asked for with --kind, then the one ChooseKind chose
  bool rowsChooseKind = false;    // see RowsChooseKind
  std::optional<std::string> colour;
  bool colourAsked = false;  // colour came with --colour, not from the starter colours
  bool full = false;         // bigWig, BAM, CRAM: base-level values instead of windows' means
  Progress* progress = nullptr;
  // Told what the user should know of a conversion that goes on: an index beside the file that
  // is not used, and why. May be empty.
  std::function<void(const std::string&)> note;
};

// The kind the track will be: the one asked for when the format can become it (else a UserError
// such as "a BED file becomes a posn or expr track, not graph"), or the format's own, which is the
// kind it starts as when RowsChooseKind.
TrackKind ChooseKind(InputFormat format, const Conversion& input);

// Whether the rows choose the kind: a BED or bigBed file asked for none is posn, or expr when a
// row carries an itemRgb colour. The conversion then tells it from the rows as it writes them.
bool RowsChooseKind(InputFormat format, const Conversion& input);

// Each converter writes the whole track of the chosen kind (header lines and rows) into out,
// passing only the rows whose chromosome the filter accepts; when the rows choose the kind, out
// starts over as expr at the first row with a colour. Errors are UserErrors of the form
// "FILE:LINE: what is wrong".
void Convert(InputFormat format, const Conversion& input, ChromosomeFilter& filter,
             TrackOutput& out);

void ConvertBed(const Conversion& input, ChromosomeFilter& filter, TrackOutput& out);
void ConvertBedGraph(const Conversion& input, ChromosomeFilter& filter, TrackWriter& out);
void ConvertGff(const Conversion& input, bool gtf, ChromosomeFilter& filter, TrackWriter& out);
void ConvertBlast(const Conversion& input, ChromosomeFilter& filter, TrackWriter& out);
void ConvertVcf(const Conversion& input, ChromosomeFilter& filter, TrackWriter& out);
void ConvertBigWig(const Conversion& input, ChromosomeFilter& filter, TrackWriter& out);
void ConvertBigBed(const Conversion& input, ChromosomeFilter& filter, TrackOutput& out);
void ConvertAlignments(const Conversion& input, ChromosomeFilter& filter, TrackOutput& out);

}  // namespace strandelia
