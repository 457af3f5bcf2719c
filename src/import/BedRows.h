#pragma once

#include <exception>
#include <string>
#include <string_view>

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
  // A posn row of at most seven TAB-separated fields that the reader would take as it stands,
  // written straight from its line as Write would write it: the common BED3 to BED6 rows of
  // millions go no slower than the file is read. False for any other line, which the reader
  // must parse; messages name the line set on the reader.
  bool WritePlain(const AnnotationReader& reader, std::string_view line);

 private:
  void WriteHeader();
  // A posn row that expr would refuse: the error is kept for when a colour makes the track expr.
  void KeepExprError(const AnnotationReader& reader, const Feature& feature);
  void BecomeExpr();
  // The map's id for the row's chromosome, after checking that the row ends within it; empty
  // for a chromosome the map lacks, which the filter counts.
  std::string_view MapIdOfRow(const AnnotationReader& reader, std::string_view chromosome,
                              int64_t end);

  const Conversion& fInput;
  TrackKind fKind;
  bool fMayBecomeExpr;
  std::string fColour;
  std::exception_ptr fExprError;
  ChromosomeFilter& fFilter;
  TrackOutput& fOut;
  // The fields of the line WritePlain has in hand; kept here so that no row pays for clearing
  // them.
  std::string_view fPlainFields[8];
};

}  // namespace strandelia
