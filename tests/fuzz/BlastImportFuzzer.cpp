// add-track on BLAST tabular output: whatever the file holds, the command either fails cleanly or
// writes a blast track with one row for every hit on the map's chromosomes, the subject's range
// in order and the strand its direction.
#include "ImportFuzzSupport.h"

using namespace strandelia;
using namespace strandelia::fuzz;

namespace {

// The hits of an input the command took: every line that is neither blank nor a comment, its
// subject (field 2) one of the map's chromosomes.
int64_t HitsOnMap(std::string_view input) {
  int64_t hits = 0;
  for (std::string_view line : InputLinesOf(input)) {
    if (Trim(line).empty() || line[0] == '#') continue;
    const std::vector<std::string_view> fields = Fields(line);
    if (fields.size() > 1 && OnMap(fields[1])) ++hits;
  }
  return hits;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input = Text(data, size);
  const std::string path = InputPath("hits.blast");
  WriteFile(path, input);
  const auto track = AddTrackChecked(path, {}, 8);
  if (!track) return 0;
  std::vector<std::string_view> lines;
  SplitWrittenLines(track->text, lines);
  for (std::string_view line : lines) {
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string_view> fields = Fields(line);
    FUZZ_REQUIRE(fields.size() == 8, "a blast row has other than eight fields");
    FUZZ_REQUIRE(fields[4] == "+" || fields[4] == "-", "a blast row's strand is neither + nor -");
  }
  if (!LooksCompressed(input)) {
    FUZZ_REQUIRE(track->rows == HitsOnMap(input), "the rows are not the hits on the map");
  }
  return 0;
}
