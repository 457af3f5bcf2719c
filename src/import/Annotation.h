#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "import/InputFormat.h"
#include "import/InputText.h"

namespace strandelia {

class Progress;

// One feature of a GFF3, GTF or BED file, its coordinates already 1-based and inclusive as the
// map's files count. The views point into the file's text.
struct Feature {
  std::string_view chromosome;
  int64_t start = 0;
  int64_t end = 0;
  std::string_view strand;               // "+", "-", "." or "?"; "." when a BED line has none
  std::string_view type;                 // GFF3 and GTF column 3; empty for BED
  std::string_view attributes;           // GFF3 and GTF column 9; empty for BED
  std::vector<std::string_view> fields;  // the fields of the line the format can use
};

// Walks the features of an annotation file (plain, gzip or bgzip), a line at a time, skipping blank
// lines, comments, and the "track" and "browser" lines of BED; a GFF3 "##FASTA" line ends the
// features. A malformed line stops the walk with "FILE:LINE: what is wrong".
class AnnotationReader {
 public:
  // Reads the file at path; messages name it as file.
  AnnotationReader(const std::string& path, std::string file, InputFormat format,
                   Progress* progress = nullptr);
  // For a caller that walks the lines itself and hands each to ParseLine.
  AnnotationReader(std::string file, InputFormat format);
  ~AnnotationReader();
  bool Next(Feature& feature);
  // One line on its own, for a caller that walks the lines itself: false for a line that holds
  // no feature. Messages name the line set with SetLineNumber.
  bool ParseLine(std::string_view line, Feature& feature);
  void SetLineNumber(int64_t number) { fLineNumber = number; }
  int64_t LineNumber() const { return fLineNumber; }
  [[noreturn]] void Fail(std::string_view what) const;
  // Hands every GFF3 "##" line (a directive) to handle, as the walk passes it.
  void OnDirective(std::function<void(std::string_view)> handle) { fDirective = std::move(handle); }

 private:
  void ParseGff(Feature& feature) const;
  void ParseBed(Feature& feature) const;
  int64_t Coordinate(std::string_view text, const char* what) const;
  // The fields the format can use: a line of millions of fields costs no more than its bytes.
  void SplitUsableFields(std::string_view line, std::vector<std::string_view>& fields) const;

  std::unique_ptr<InputLines> fLines;
  std::string fFile;
  InputFormat fFormat;
  Progress* fProgress;
  int64_t fLineNumber = 0;
  std::string_view fLine;  // the line being parsed
  bool fEnded = false;
  std::function<void(std::string_view)> fDirective;
};

// Calls emit(key, value) for every attribute of a GFF3 ("k=v;k=v") or GTF ("k "v"; k v;")
// column 9. Values come as written: GFF3 percent escapes and GTF quotes removed by
// AttributeValue only.
void ForEachAttribute(InputFormat format, std::string_view attributes,
                      const std::function<void(std::string_view, std::string_view)>& emit);

// The value of the first attribute named key, as the user should read it: GFF3 escapes decoded,
// GTF quotes removed, TABs and line breaks turned into blanks. Empty when there is none.
std::string AttributeValue(InputFormat format, std::string_view attributes, std::string_view key);

// The value of the first attribute named key as the file wrote it, for matching one feature's
// Parent to another's ID. Empty when there is none.
std::string_view AttributeText(InputFormat format, std::string_view attributes,
                               std::string_view key);

// A value made readable and safe inside a TAB-separated line.
std::string ReadableValue(InputFormat format, std::string_view value);

// The feature's name: GFF3 Name, gene, then ID; GTF gene_name, then gene_id; BED column 4.
std::string FeatureName(InputFormat format, const Feature& feature);

}  // namespace strandelia
