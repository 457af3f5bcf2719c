// The region report of one track: its rows are exactly the data rows of the file, as a line list
// reads it, whose chromosome is selected and that reach into the range (blast rows also passing
// the threshold of a second header line), each with its length as a new second column. The
// report from the rows the map parsed of the file is the same, byte for byte.
#include <algorithm>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "base/Encoding.h"
#include "base/Fields.h"
#include "base/IntegerText.h"
#include "base/TextCase.h"
#include "base/UserError.h"
#include "genome/ChromosomeTable.h"
#include "navigation/RegionReport.h"
#include "system/LineList.h"
#include "tracks/Colours.h"
#include "tracks/TrackFile.h"
#include "tracks/TrackKinds.h"
#include "tracks/TrackParser.h"

using namespace strandelia;
using namespace strandelia::fuzz;

namespace {

constexpr const char* kIds = " chr1 Chr2 x ";

// The rows the report lists, worked out from the rules alone.
std::vector<std::string> ExpectedRows(const std::string& text, const std::string& kind,
                                      int32_t first, int32_t last) {
  LineList lines;
  lines.SetText(text);
  Number threshold = 10;
  bool filter = false;
  int headers = 0;
  bool rowsBegun = false;
  std::vector<std::string> rows;
  for (const std::string& line : lines) {
    if (line.empty()) continue;
    if (line[0] == '#') {
      if (!rowsBegun && ++headers == 2 && kind == "blast") {
        threshold = BlastThreshold(HeaderText(line));
        filter = true;
      }
      continue;
    }
    rowsBegun = true;
    const std::vector<std::string_view> fields = SplitFields(line, '\t');
    if (fields.size() < 3) continue;
    if (LowerAZ(kIds).find(" " + LowerAZ(fields[0]) + " ") == std::string::npos) continue;
    const int64_t start = IntegerOr(fields[1], 0);
    const int64_t stop = IntegerOr(fields[2], 0);
    // Both ends count, whichever way round the row is written.
    if (std::min(start, stop) > last || std::max(start, stop) < first) continue;
    if (filter && (fields.size() < 7 || NumberOr(fields[6], 10) > threshold)) continue;
    const size_t tab = line.find('\t');
    rows.push_back(line.substr(0, tab + 1) + std::to_string(stop - start + 1) + line.substr(tab));
  }
  return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input = Text(data, size);
  const std::string kind(KindName(kTrackKinds[TakeByte(input) % kTrackKinds.size()]));
  const int32_t first = static_cast<int32_t>(TakeByte(input) * 4);
  const int32_t last = first + static_cast<int32_t>(TakeByte(input) * 4);
  WriteFile(ScratchFolder() + "t/x." + kind, input);
  std::string report;
  try {
    AddTrackReport(report, ScratchFolder(), "t\\x." + kind, kIds, first, last);
  } catch (const UserError&) {
    FUZZ_REQUIRE(false, "a readable track file fails the report");
  }
  TextEncoding encoding;
  const std::vector<std::string> expected =
      ExpectedRows(DecodeText(input, encoding), kind, first, last);
  // The report: a header line, the rows, an empty line.
  FUZZ_REQUIRE(report.size() >= 2 && report.ends_with("\n\n"), "the block does not end");
  const size_t begin = report.find('\n') + 1;
  std::vector<std::string> rows;
  for (size_t at = begin; at + 1 < report.size();) {
    const size_t end = report.find('\n', at);
    rows.push_back(report.substr(at, end - at));
    at = end + 1;
  }
  FUZZ_REQUIRE(rows == expected, "the report lists other rows");

  // The map's chromosomes are the selected ids, two of them in another case.
  static const ChromosomeLookup chromosomes = [] {
    ChromosomeLookup made;
    made.ids = {"", "chr1", "CHR2", "x"};
    made.lengths = {0, 100000, 100000, 100000};
    for (int n = 1; n <= 3; ++n) made.numbers.Add(made.ids[static_cast<size_t>(n)], n);
    return made;
  }();
  static const LineList aliases;
  static const ColourResolver colours = [] {
    ColourResolver made;
    made.Load(aliases);
    return made;
  }();
  const std::string path = ScratchFolder() + "t/x." + kind;
  const std::shared_ptr<const TrackRows> parsed =
      ParseTrack(*TrackKindOf(kind), path, TrackParseContext{chromosomes, 3, colours, 100});
  const ParsedTrack given{*parsed, chromosomes};
  std::string fromRows;
  AddTrackReport(fromRows, ScratchFolder(), "t\\x." + kind, kIds, first, last, nullptr, &given);
  FUZZ_REQUIRE(fromRows == report, "the parsed rows list other rows than the file");
  return 0;
}
