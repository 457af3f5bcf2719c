/*
 * AnnotationReader turns annotation text into Features. Next pulls lines from its InputLines,
 * counts them, reports progress, checks for an interruption and hands each line to ParseLine.
 * ParseLine skips blank lines, comments and BED track lines, splits the rest into at most the
 * fields the format can use, and passes them to ParseBed or ParseGff. Both parsers fill the
 * Feature with views into that line and stop at the first fault through Fail, which names the file
 * and fLineNumber. The free functions read column 9 by mapping the format to an attribute style
 * and delegating, and FeatureName tries a fixed list of keys for each format.
 */
#include "import/Annotation.h"

#include <algorithm>
#include <span>
#include <utility>

#include "base/Attributes.h"
#include "base/Fields.h"
#include "base/Interruption.h"
#include "base/TextCase.h"
#include "import/Coordinates.h"
#include "import/InputError.h"
#include "import/Progress.h"

namespace strandelia {
namespace {

// A "track" or "browser" line of a BED or bedGraph file: the word alone or followed by a blank,
// so that rows on chromosomes such as "trackA" stay rows.
bool IsTrackOrBrowserLine(std::string_view line) {
  // A word must be followed by the end of the line, a blank or a TAB: "track name=x" and "browser"
  // are skipped, but "trackA\t1\t9" is a row on chromosome "trackA".
  for (std::string_view word : {"track", "browser"}) {
    if (line.starts_with(word) &&
        (line.size() == word.size() || line[word.size()] == ' ' || line[word.size()] == '\t')) {
      return true;
    }
  }
  return false;
}

}  // namespace

AnnotationReader::AnnotationReader(const std::string& path, std::string file, InputFormat format,
                                   Progress* progress)
    : fLines(std::make_unique<InputLines>(path)),
      fFile(std::move(file)),
      fFormat(format),
      fProgress(progress) {}

AnnotationReader::AnnotationReader(std::string file, InputFormat format)
    : fFile(std::move(file)), fFormat(format), fProgress(nullptr) {}

AnnotationReader::~AnnotationReader() = default;

void AnnotationReader::Fail(std::string_view what) const {
  ThrowLineError(fFile, fLineNumber, what);
}

bool AnnotationReader::Next(Feature& feature) {
  std::string_view line;
  // fEnded, set by a GFF3 "##FASTA" line, stops the walk even though lines remain. fLines is null
  // when the reader was built for a caller that walks the lines itself, so Next then returns false
  // at once.
  while (!fEnded && fLines != nullptr && fLines->Next(line)) {
    if (fProgress != nullptr) fProgress->Update(fLines->Position());
    ++fLineNumber;
    ThrowIfInterrupted();
    if (ParseLine(line, feature)) return true;
  }
  return false;
}

bool AnnotationReader::ParseLine(std::string_view line, Feature& feature) {
  // Kept so that ParseGff can count every field of the whole line for its message, after the split
  // has stopped early.
  fLine = line;
  // Only blank lines are tested on the trimmed view; line itself stays untrimmed. A non-empty
  // trimmed view means line[0] below exists.
  if (Trim(line).empty()) return false;
  if (line[0] == '#') {
    // The "##FASTA" line still returns false; the next turn of Next's loop sees fEnded and stops.
    if (fFormat == InputFormat::Gff3 && line.starts_with("##FASTA")) fEnded = true;
    // Directives go to the handler only in GFF3 and only when one is set; the "##FASTA" line
    // reaches it as well.
    if (fFormat == InputFormat::Gff3 && fDirective && line.starts_with("##")) fDirective(line);
    return false;
  }
  // Only BED skips these lines; in GFF3 or GTF such a line is parsed as a feature and fails there.
  if (fFormat == InputFormat::Bed && IsTrackOrBrowserLine(line)) return false;
  SplitUsableFields(line, feature.fields);
  if (fFormat == InputFormat::Bed) {
    ParseBed(feature);
  } else {
    ParseGff(feature);
  }
  return true;
}

void AnnotationReader::SplitUsableFields(std::string_view line,
                                         std::vector<std::string_view>& fields) const {
  // BED's twelve columns; GFF3 and GTF have nine, and one more tells a line that has too many.
  const size_t usable = fFormat == InputFormat::Bed ? 12 : 10;
  // A BED line without a single TAB is read as fields between blanks, as many tools write it.
  if (fFormat == InputFormat::Bed && line.find('\t') == std::string_view::npos) {
    fields = SplitWords(line, usable);
    return;
  }
  // The vector is grown to room for usable views, filled by SplitFirstFields, then shrunk to the
  // count it reports.
  fields.resize(usable);
  fields.resize(SplitFirstFields(line, '\t', fields.data(), usable));
}

int64_t AnnotationReader::Coordinate(std::string_view text, const char* what) const {
  // An empty result fails. Because Fail never returns, *value is only read when a number was
  // parsed.
  const auto value = ParseCount(text);
  if (!value) Fail(std::string("the ") + what + " " + Quoted(text) + " is not a whole number");
  if (*value > kLastPosition) {
    Fail(std::string("the ") + what + " " + std::string(text) + " is beyond " +
         std::to_string(kLastPosition) + ", the last position a map can hold");
  }
  return *value;
}

void AnnotationReader::ParseGff(Feature& feature) const {
  const auto& f = feature.fields;
  const char* format = fFormat == InputFormat::Gtf ? "a GTF" : "a GFF3";
  if (f.size() != 9) {
    // With too many fields the split stopped at 10, so the message recounts the whole line: a line
    // of 14 fields reports 14, not 10.
    Fail(std::string(format) + " line needs 9 TAB-separated fields, not " +
         std::to_string(f.size() < 9 ? f.size() : CountFields(fLine, '\t')));
  }
  feature.chromosome = f[0];
  feature.type = f[2];
  feature.start = Coordinate(f[3], "start");
  feature.end = Coordinate(f[4], "end");
  feature.strand = f[6];
  feature.attributes = f[8];
  if (feature.chromosome.empty()) Fail("the sequence name is empty");
  // GFF3 and GTF count positions from 1, so a start below 1 is rejected.
  if (feature.start < 1) Fail("the start 0 is before the first nucleotide, which is 1");
  if (feature.end < feature.start) {
    Fail("the end " + std::to_string(feature.end) + " is before the start " +
         std::to_string(feature.start));
  }
  if (!IsStrand(feature.strand))
    Fail("the strand " + Quoted(feature.strand) + " is not +, -, . or ?");
}

// BED's start counts from 0 and its end is left out of the interval. The check below lets end ==
// start through, and SpanOfBedInterval converts the pair into the map's 1-based inclusive span.
void AnnotationReader::ParseBed(Feature& feature) const {
  const auto& f = feature.fields;
  if (f.size() < 3) {
    Fail("a BED line needs at least 3 TAB-separated fields, not " + std::to_string(f.size()));
  }
  feature.chromosome = f[0];
  const int64_t start = Coordinate(f[1], "start");
  const int64_t end = Coordinate(f[2], "end");
  if (feature.chromosome.empty()) Fail("the chromosome name is empty");
  if (end < start) {
    Fail("the end " + std::to_string(end) + " is before the start " + std::to_string(start));
  }
  const MapSpan span = SpanOfBedInterval(start, end);
  feature.start = span.start;
  feature.end = span.end;
  // The strand is column 6, which is optional; without it the feature takes ".".
  feature.strand = f.size() >= 6 ? f[5] : std::string_view(".");
  if (!IsStrand(feature.strand)) Fail("the strand " + Quoted(feature.strand) + " is not +, - or .");
  // Cleared so that a Feature reused across calls keeps no type or attributes from an earlier
  // line.
  feature.type = {};
  feature.attributes = {};
}

namespace {

// BED, and any format other than GFF3 and GTF, reads attributes in the plain style.
AttributeStyle StyleOf(InputFormat format) {
  switch (format) {
    case InputFormat::Gff3:
      return AttributeStyle::Gff3;
    case InputFormat::Gtf:
      return AttributeStyle::Gtf;
    default:
      return AttributeStyle::Plain;
  }
}

}  // namespace

void ForEachAttribute(InputFormat format, std::string_view attributes,
                      const std::function<void(std::string_view, std::string_view)>& emit) {
  ForEachAttribute(StyleOf(format), attributes, emit);
}

std::string ReadableValue(InputFormat format, std::string_view value) {
  return ReadableAttribute(StyleOf(format), value);
}

// Only the first attribute named key counts; later ones with the same name are ignored. An absent
// key and a key with an empty value both give an empty view.
std::string_view AttributeText(InputFormat format, std::string_view attributes,
                               std::string_view key) {
  std::string_view found;
  bool have = false;
  ForEachAttribute(format, attributes, [&](std::string_view name, std::string_view value) {
    if (have || name != key) return;
    found = value;
    have = true;
  });
  return found;
}

std::string AttributeValue(InputFormat format, std::string_view attributes, std::string_view key) {
  return ReadableValue(format, AttributeText(format, attributes, key));
}

std::string FeatureName(InputFormat format, const Feature& feature) {
  if (format == InputFormat::Bed) {
    // BED takes column 4 when the line has one, and an empty name otherwise.
    return feature.fields.size() >= 4 ? ReadableValue(format, feature.fields[3]) : "";
  }
  static constexpr std::string_view kGtfKeys[] = {"gene_name", "gene_id"};
  static constexpr std::string_view kGffKeys[] = {"Name", "gene", "ID"};
  // Every format other than GTF uses the GFF3 keys. A key that is present but empty falls through
  // to the next one, and an empty name comes back only when every key is empty.
  const std::span<const std::string_view> keys =
      format == InputFormat::Gtf ? std::span<const std::string_view>(kGtfKeys) : kGffKeys;
  for (std::string_view key : keys) {
    std::string name = AttributeValue(format, feature.attributes, key);
    if (!name.empty()) return name;
  }
  return "";
}

}  // namespace strandelia
