// add-track on a bigWig that libBigWig wrote, then damaged: the input is byte edits (two bytes of
// offset, one of value, each edit) applied to a copy, after a first byte that chooses --full and
// whether the copy is cut short (where: the next two bytes). Whatever the damage, the command
// either fails cleanly or writes a graph track with rows on the map's chromosomes; the file
// unchanged always converts.
extern "C" {
#include <bigWig.h>
}

#include <algorithm>

#include "ImportFuzzSupport.h"

using namespace strandelia;
using namespace strandelia::fuzz;

namespace {

// chr1 and chr2 as in the map, chrX not in it; one section each, of each kind a bigWig has:
// bedGraph steps, variable steps and fixed steps. Few values, so that most of the file is the
// parts that lead to them and most edits land there.
std::string WriteBigWig(const std::string& path) {
  FUZZ_REQUIRE(bwInit(1 << 17) == 0, "libBigWig does not start");
  bigWigFile_t* file = bwOpen(const_cast<char*>(path.c_str()), nullptr, "w");
  FUZZ_REQUIRE(file != nullptr, "libBigWig cannot write a bigWig");
  FUZZ_REQUIRE(bwCreateHdr(file, 10) == 0, "libBigWig cannot write a bigWig");
  const char* names[] = {"chr1", "chr2", "chrX"};
  uint32_t lengths[] = {100000, 5000, 3000};
  file->cl = bwCreateChromList(const_cast<char**>(names), lengths, 3);
  FUZZ_REQUIRE(file->cl != nullptr && bwWriteHdr(file) == 0, "libBigWig cannot write a bigWig");

  std::vector<uint32_t> starts;
  std::vector<uint32_t> ends;
  std::vector<float> values;
  for (uint32_t start = 0; start < 400; start += 20) {
    starts.push_back(start);
    ends.push_back(start + 15);
    values.push_back(static_cast<float>(start % 70) / 2);
  }
  std::vector<const char*> chromosomes(starts.size(), "chr1");
  FUZZ_REQUIRE(
      bwAddIntervals(file, const_cast<char**>(chromosomes.data()), starts.data(), ends.data(),
                     values.data(), static_cast<uint32_t>(starts.size())) == 0,
      "libBigWig cannot write a bigWig");
  FUZZ_REQUIRE(bwAddIntervalSpans(file, const_cast<char*>("chr2"), starts.data(), 10, values.data(),
                                  static_cast<uint32_t>(starts.size())) == 0,
               "libBigWig cannot write a bigWig");
  FUZZ_REQUIRE(bwAddIntervalSpanSteps(file, const_cast<char*>("chrX"), 100, 5, 25, values.data(),
                                      static_cast<uint32_t>(values.size())) == 0,
               "libBigWig cannot write a bigWig");
  bwClose(file);
  return ReadFile(path);
}

// The bytes of the undamaged bigWig, written once.
const std::string& BigWigBytes() {
  static const std::string bytes = WriteBigWig(ScratchFolder() + "written.bw");
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input = Text(data, size);
  const unsigned choice = TakeByte(input);
  const bool full = (choice & 1) != 0;
  const bool cut = (choice & 2) != 0;
  std::string bytes = BigWigBytes();
  const size_t keep = (TakeByte(input) | TakeByte(input) << 8) % bytes.size();
  bool damaged = false;
  for (; input.size() >= 3; input.remove_prefix(3)) {
    const size_t at =
        (static_cast<unsigned char>(input[0]) | static_cast<unsigned char>(input[1]) << 8) %
        bytes.size();
    damaged = damaged || bytes[at] != input[2];
    bytes[at] = input[2];
  }
  if (cut) bytes.resize(keep);

  const std::string path = InputPath("depth.bw");
  WriteFile(path, bytes);
  std::vector<std::string> options;
  if (full) options.push_back("--full");
  const auto track = AddTrackChecked(path, options, 4);
  FUZZ_REQUIRE(track || damaged || cut, "the undamaged bigWig does not convert");
  if (!track) return 0;
  std::vector<std::string_view> lines;
  SplitWrittenLines(track->text, lines);
  for (std::string_view line : lines) {
    if (line.empty() || line[0] == '#') continue;
    FUZZ_REQUIRE(Fields(line).size() == 4, "a graph row has other than four fields");
  }
  return 0;
}
