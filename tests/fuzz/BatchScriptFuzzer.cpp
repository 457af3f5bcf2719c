// The batch script parser, with every command it knows run on a small map: a script ends with
// status 0, or 2 with the line it stopped at, and never any other way. Pictures go into the
// scratch folder only.
#include <filesystem>
#include <sstream>

#include "FuzzSupport.h"
#include "base/TextCase.h"
#include "batch/BatchRunner.h"

using namespace strandelia;
using namespace strandelia::fuzz;

namespace {

// A fresh map for every script: what one script leaves behind (found genes saved as tracks,
// extractions, logs) must not change what the next one sees, or inputs stop replaying alone and
// the catalogue grows with every run.
std::string FreshMap() {
  const std::string map = ScratchFolder() + "map/";
  std::filesystem::remove_all(map);
  WriteFile(map + "_data/chromosomes", "chr1=100000\r\nchr2=50000\r\n");
  WriteFile(map + "_data/colors", "red=clRed\r\n");
  WriteFile(map + "_data/genes", "chr1\t100\t900\t+\tg1\r\nchr2\t5\t50\t-\tg2\r\n");
  WriteFile(map + "_data/chr1.fasta", ">chr1\nACGTACGTACGT\n");
  WriteFile(map + "t/a.posn", "#red\r\nchr1\t1\t5000\r\nchrX\t1\t10\r\n");
  WriteFile(map + "t/b.graph", "#clBlue\r\n#min\t0\tmax\t10\r\nchr2\t1\t100\t7\r\n");
  return map;
}

// Commands that name a file write it into the scratch folder, whatever the script says. A
// script's first few pictures are written and later ones become blank lines, which keep the line
// numbers: repeated exports were most of the time per script and reach nothing new.
std::string Confined(std::string_view script) {
  constexpr int kPicturesWritten = 4;
  int pictures = 0;
  std::string confined;
  size_t start = 0;
  while (start < script.size()) {
    const size_t end = std::min(script.find('\n', start), script.size());
    const std::string_view line = script.substr(start, end - start);
    const std::string_view trimmed = Trim(line);
    const std::string_view command = trimmed.substr(0, trimmed.find_first_of(" \t"));
    if (command == "snapshot" || command == "view-snapshot") {
      if (++pictures <= kPicturesWritten) {
        confined += std::string(command) + " " + ScratchFolder() + "out.bmp";
      }
      confined += "\n";
    } else {
      confined += std::string(line) + "\n";
    }
    start = end + 1;
  }
  return confined;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream script(Confined(Text(data, size)));
  std::ostringstream out;
  std::ostringstream err;
  const ProgramLocation location{"/opt/maps/strandelia", FreshMap()};
  const int status = RunBatch(location, script, out, err);
  FUZZ_REQUIRE(status == 0 || status == 2, "a script ends with another status");
  FUZZ_REQUIRE((status == 2) == err.str().starts_with("strandelia: script line "),
               "a stopped script does not say where");
  return 0;
}
