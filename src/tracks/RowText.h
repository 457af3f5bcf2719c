#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "system/FileIo.h"
#include "tracks/RowsOverlapping.h"
#include "tracks/TrackRows.h"

namespace strandelia {

// Reads rows of a track again, by their offsets, from the file they were parsed from. Nothing
// is read once the file has changed since: its offsets would point anywhere.
class RowTextReader {
 public:
  RowTextReader(const TrackRows& rows, const std::string& nativePath);
  RowTextReader(const RowTextReader&) = delete;
  RowTextReader& operator=(const RowTextReader&) = delete;

  // The row's line as UTF-8, cut at kLongestRow bytes; none when it cannot be read.
  std::optional<std::string> Line(const RowRef& ref);

  static constexpr size_t kLongestRow = 4096;

 private:
  const TrackRows& fRows;
  std::optional<InputFile> fFile;
};

// A row's name and strand ('+', '-' or 0 for none), from the columns its header names ("name",
// "id" or "query"; "strand"), or for a posn track without a column line, the fifth and fourth
// fields as gene lines have them.
struct RowLabel {
  std::string name;
  char strand = 0;
};
RowLabel LabelOfRow(const TrackRows& rows, std::string_view line);

// What a row is, in a line: its name and strand, a SNP's alleles, a BLAST hit's e-value, a freq
// row's value and class, a graph's value, and its nucleotides.
std::string DescribeRow(const TrackRows& rows, std::string_view line);

// Everything else a row came with, a "key: value" line each, at most kMostDetails of them and
// then one saying how many more: every column its header names beyond those DescribeRow gives
// and those that only shape its drawing, its attributes and INFO one by one, decoded; for a posn
// track without a column line, the fields after the fifth.
std::vector<std::string> DetailsOfRow(const TrackRows& rows, std::string_view line);

constexpr size_t kMostDetails = 16;

}  // namespace strandelia
