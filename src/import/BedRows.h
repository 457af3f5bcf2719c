#pragma once

#include <exception>
#include <string>

#include "import/Annotation.h"
#include "import/Conversion.h"
#include "import/TrackOutput.h"

namespace strandelia {

// The rows of a BED track of the kind the conversion chose, under the map's ids: its header lines
// when made, then a row for each feature on a chromosome of the map. An expr track gives each row
// its itemRgb colour, or the track's colour where it has none. When the rows choose the kind, the
// track is posn until the first row with a colour, and expr from there on, the same expr track
// that a conversion to expr from the start would have written.
class BedRows {
 public:
  BedRows(const Conversion& input, ChromosomeFilter& filter, TrackOutput& out);

  // Messages name the line the reader has in hand.
  void Write(const AnnotationReader& reader, const Feature& feature);

 private:
  void WriteHeader();
  // A posn row that expr would refuse: the error is kept for when a colour makes the track expr.
  void KeepExprError(const AnnotationReader& reader, const Feature& feature);
  void BecomeExpr();

  const Conversion& fInput;
  TrackKind fKind;
  bool fMayBecomeExpr;
  std::string fColour;
  std::exception_ptr fExprError;
  ChromosomeFilter& fFilter;
  TrackOutput& fOut;
};

}  // namespace strandelia
