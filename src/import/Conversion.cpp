#include "import/Conversion.h"

#include <vector>

#include "base/UserError.h"

namespace strandelia {
namespace {

struct FormatKinds {
  const char* name;              // as the message names the format
  std::vector<TrackKind> kinds;  // the first is the format's own
};

FormatKinds KindsOf(InputFormat format) {
  switch (format) {
    case InputFormat::Bed:
      return {"BED", {TrackKind::Posn, TrackKind::Expr}};
    case InputFormat::Gff3:
      return {"GFF3", {TrackKind::Posn, TrackKind::Expr}};
    case InputFormat::Gtf:
      return {"GTF", {TrackKind::Posn, TrackKind::Expr}};
    case InputFormat::BedGraph:
      return {"bedGraph", {TrackKind::Graph}};
    case InputFormat::BigWig:
      return {"bigWig", {TrackKind::Graph}};
    case InputFormat::BigBed:
      return {"bigBed", {TrackKind::Posn, TrackKind::Expr}};
    case InputFormat::Vcf:
      return {"VCF", {TrackKind::Posn}};
    case InputFormat::Blast:
      return {"BLAST", {TrackKind::Blast}};
    case InputFormat::Bam:
      return {"BAM", {TrackKind::Graph}};
    case InputFormat::Cram:
      return {"CRAM", {TrackKind::Graph}};
  }
  return {"", {TrackKind::Posn}};
}

}  // namespace

TrackKind ChooseKind(InputFormat format, const Conversion& input) {
  const FormatKinds allowed = KindsOf(format);
  if (!input.kind) return allowed.kinds.front();
  std::string names;
  for (TrackKind kind : allowed.kinds) {
    if (kind == *input.kind) return kind;
    names += (names.empty() ? "" : " or ") + std::string(KindName(kind));
  }
  throw UserError("a " + std::string(allowed.name) + " file becomes a " + names + " track, not " +
                  std::string(KindName(*input.kind)));
}

bool RowsChooseKind(InputFormat format, const Conversion& input) {
  return !input.kind && (format == InputFormat::Bed || format == InputFormat::BigBed);
}

void Convert(InputFormat format, const Conversion& input, ChromosomeFilter& filter,
             TrackOutput& out) {
  switch (format) {
    case InputFormat::Bed:
      return ConvertBed(input, filter, out);
    case InputFormat::Gff3:
      return ConvertGff(input, false, filter, out.Writer());
    case InputFormat::Gtf:
      return ConvertGff(input, true, filter, out.Writer());
    case InputFormat::BedGraph:
      return ConvertBedGraph(input, filter, out.Writer());
    case InputFormat::BigWig:
      return ConvertBigWig(input, filter, out.Writer());
    case InputFormat::BigBed:
      return ConvertBigBed(input, filter, out);
    case InputFormat::Vcf:
      return ConvertVcf(input, filter, out.Writer());
    case InputFormat::Blast:
      return ConvertBlast(input, filter, out.Writer());
    case InputFormat::Bam:
    case InputFormat::Cram:
      return ConvertAlignments(input, filter, out);
  }
}

}  // namespace strandelia
