#pragma once

#include <string>

#include "import/Annotation.h"
#include "import/Conversion.h"

namespace strandelia {

// The rows of a BED track of the kind the conversion chose, under the map's ids: its header lines
// when made, then a row for each feature on a chromosome of the map. An expr track gives each row
// its itemRgb colour, or the track's colour where it has none.
class BedRows {
 public:
  BedRows(const Conversion& input, ChromosomeFilter& filter, TrackWriter& out);

  // Messages name the line the reader has in hand.
  void Write(const AnnotationReader& reader, const Feature& feature);

 private:
  TrackKind fKind;
  std::string fColour;
  ChromosomeFilter& fFilter;
  TrackWriter& fOut;
};

// Whether a BED feature carries an itemRgb colour.
bool CarriesColour(const Feature& feature);

}  // namespace strandelia
