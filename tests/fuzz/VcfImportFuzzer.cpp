// add-track on a VCF file, plain or bgzip (the first byte's low bit), read through htslib.
// Whatever the file holds, the command either fails cleanly or writes a posn track with one row
// of nine fields (the position, ID, REF, ALT, QUAL, FILTER and INFO) for every record on the
// map's chromosomes.
#include "ImportFuzzSupport.h"

using namespace strandelia;
using namespace strandelia::fuzz;

namespace {

// The records of a VCF text the command took: htslib breaks lines at LF and drops a CR before
// it; the header lines start with "#", and records on other chromosomes are left out.
int64_t RecordsOnMap(std::string_view input) {
  int64_t records = 0;
  while (!input.empty()) {
    const size_t end = input.find('\n');
    std::string_view line = input.substr(0, end);
    input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.empty() || line[0] == '#') continue;
    if (OnMap(line.substr(0, line.find('\t')))) ++records;
  }
  return records;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input = Text(data, size);
  const bool bgzip = (TakeByte(input) & 1) != 0;
  const std::string path = InputPath(bgzip ? "calls.vcf.gz" : "calls.vcf");
  if (bgzip) {
    WriteBgzip(path, input);
  } else {
    WriteFile(path, input);
  }
  const auto track = AddTrackChecked(path, {}, 9);
  if (!track) return 0;
  std::vector<std::string_view> lines;
  SplitWrittenLines(track->text, lines);
  for (std::string_view line : lines) {
    if (line.empty() || line[0] == '#') continue;
    FUZZ_REQUIRE(Fields(line).size() == 9, "a VCF row has other than nine fields");
  }
  if (!LooksCompressed(input)) {
    FUZZ_REQUIRE(track->rows == RecordsOnMap(input), "the rows are not the records on the map");
  }
  return 0;
}
