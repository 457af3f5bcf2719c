// add-track on a bedGraph file: whatever the file holds, the command either fails cleanly or
// writes a graph track with one row of four fields for every data line on the map's chromosomes.
#include <cmath>
#include <cstdlib>

#include "ImportFuzzSupport.h"

using namespace strandelia;
using namespace strandelia::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input = Text(data, size);
  const std::string path = InputPath("signal.bedgraph");
  WriteFile(path, input);
  const auto track = AddTrackChecked(path, {}, 4);
  if (!track) return 0;
  std::vector<std::string_view> lines;
  SplitWrittenLines(track->text, lines);
  for (std::string_view line : lines) {
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string_view> fields = Fields(line);
    FUZZ_REQUIRE(fields.size() == 4, "a graph row has other than four fields");
    // The fuzz process keeps the C locale, so the value is written with ".".
    const std::string value(fields[3]);
    char* end = nullptr;
    const double number = std::strtod(value.c_str(), &end);
    FUZZ_REQUIRE(!value.empty() && end == value.c_str() + value.size() && std::isfinite(number),
                 "a graph row's value is no finite number");
  }
  if (!LooksCompressed(input)) {
    FUZZ_REQUIRE(track->rows == DataLinesOnMap(input, true, false),
                 "the rows are not the data lines on the map's chromosomes");
  }
  return 0;
}
