// add-track on a BAM read through its index: the BAM htslib wrote, then damaged, beside the index
// of the undamaged file. The BAM is written in stored (uncompressed) BGZF blocks, so that the
// damaged file's blocks lie where the index says the undamaged file's do. The input is byte edits
// (two bytes of offset, one of value, each edit) of the decompressed bytes, after a first byte
// that chooses --full, whether the file is cut short (where: the next two bytes) and whether the
// index is left out. Whatever the damage, the command fails cleanly or writes a graph track with
// rows on the map's chromosomes; the file unchanged always converts, through its index to the
// same track as read whole.
#include <htslib/bgzf.h>
#include <htslib/kstring.h>
#include <htslib/sam.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "ImportFuzzSupport.h"

using namespace strandelia;
using namespace strandelia::fuzz;

namespace {

constexpr const char* kHeader =
    "@HD\tVN:1.6\tSO:coordinate\n@SQ\tSN:chr1\tLN:100000\n@SQ\tSN:chrX\tLN:3000\n"
    "@SQ\tSN:chr2\tLN:5000\n";

// Reads of each kind the depth tells apart: skips, deletions, clips, insertions, left-out flags,
// a chromosome the map lacks between two it has.
constexpr const char* kReads[] = {
    "a\t0\tchr1\t100\t60\t50M\t*\t0\t0\t*\t*",
    "b\t1024\tchr1\t110\t60\t20M\t*\t0\t0\t*\t*",
    "c\t0\tchr1\t120\t60\t10M5D20M\t*\t0\t0\t*\t*",
    "d\t0\tchr1\t130\t60\t5S15M100N15M\t*\t0\t0\t*\t*",
    "e\t256\tchr1\t150\t60\t30M\t*\t0\t0\t*\t*",
    "f\t0\tchr1\t170\t60\t2M3I8=2X\t*\t0\t0\t*\t*",
    "g\t4\tchr1\t200\t0\t*\t*\t0\t0\t*\t*",
    "h\t0\tchr1\t20000\t60\t40M\t*\t0\t0\t*\t*",
    "i\t0\tchrX\t10\t60\t20M\t*\t0\t0\t*\t*",
    "j\t0\tchrX\t15\t60\t20M\t*\t0\t0\t*\t*",
    "k\t0\tchr2\t1\t60\t40M\t*\t0\t0\t*\t*",
    "l\t512\tchr2\t30\t60\t40M\t*\t0\t0\t*\t*",
    "m\t0\tchr2\t4950\t60\t51M\t*\t0\t0\t*\t*",
};

// The BAM in stored blocks, one for the header and one for the reads, and the bytes of each block
// decompressed.
struct Written {
  std::vector<std::string> blocks;
  std::string index;
};

Written WriteBam() {
  const std::string path = ScratchFolder() + "written.bam";
  samFile* out = sam_open(path.c_str(), "wb0");
  FUZZ_REQUIRE(out != nullptr, "htslib cannot write a BAM");
  sam_hdr_t* header = sam_hdr_parse(std::strlen(kHeader), kHeader);
  FUZZ_REQUIRE(header != nullptr && sam_hdr_write(out, header) == 0, "htslib cannot write a BAM");
  bam1_t* record = bam_init1();
  for (const char* read : kReads) {
    std::string line = read;
    kstring_t text = {line.size(), line.size() + 1, line.data()};
    FUZZ_REQUIRE(sam_parse1(&text, header, record) >= 0, "htslib cannot parse a read");
    FUZZ_REQUIRE(sam_write1(out, header, record) >= 0, "htslib cannot write a read");
  }
  bam_destroy1(record);
  sam_hdr_destroy(header);
  FUZZ_REQUIRE(sam_close(out) == 0, "htslib cannot write a BAM");
  FUZZ_REQUIRE(sam_index_build(path.c_str(), 0) == 0, "htslib cannot index the BAM");

  Written written;
  BGZF* in = bgzf_open(path.c_str(), "r");
  FUZZ_REQUIRE(in != nullptr, "htslib cannot read the BAM");
  while (bgzf_read_block(in) == 0 && in->block_length > 0) {
    written.blocks.emplace_back(static_cast<const char*>(in->uncompressed_block),
                                static_cast<size_t>(in->block_length));
  }
  bgzf_close(in);
  written.index = ReadFile(path + ".bai");
  return written;
}

const Written& Undamaged() {
  static const Written written = WriteBam();
  return written;
}

// Writes the blocks in stored BGZF blocks of their own, with the end-of-file block.
std::string Compressed(const std::vector<std::string>& blocks) {
  const std::string path = ScratchFolder() + "compressed.bam";
  BGZF* out = bgzf_open(path.c_str(), "w0");
  FUZZ_REQUIRE(out != nullptr, "cannot write a BGZF file");
  for (const std::string& block : blocks) {
    FUZZ_REQUIRE(bgzf_write(out, block.data(), block.size()) == static_cast<ssize_t>(block.size()),
                 "cannot write a BGZF file");
    FUZZ_REQUIRE(bgzf_flush(out) == 0, "cannot write a BGZF file");
  }
  FUZZ_REQUIRE(bgzf_close(out) == 0, "cannot write a BGZF file");
  return ReadFile(path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input = Text(data, size);
  const unsigned choice = TakeByte(input);
  const bool full = (choice & 1) != 0;
  const bool cut = (choice & 2) != 0;
  const bool indexed = (choice & 4) == 0;
  const unsigned keep = TakeByte(input) | TakeByte(input) << 8;

  std::vector<std::string> blocks = Undamaged().blocks;
  size_t total = 0;
  for (const std::string& block : blocks) total += block.size();
  bool damaged = false;
  for (; input.size() >= 3; input.remove_prefix(3)) {
    size_t at =
        (static_cast<unsigned char>(input[0]) | static_cast<unsigned char>(input[1]) << 8) % total;
    for (std::string& block : blocks) {
      if (at >= block.size()) {
        at -= block.size();
        continue;
      }
      damaged = damaged || block[at] != input[2];
      block[at] = input[2];
      break;
    }
  }
  std::string bytes = Compressed(blocks);
  if (cut) bytes.resize(keep % bytes.size());

  const std::string path = InputPath("reads.bam");
  std::filesystem::remove(path + ".bai");
  WriteFile(path, bytes);
  // Written after the file, so that it is not older than it.
  if (indexed) WriteFile(path + ".bai", Undamaged().index);
  std::vector<std::string> options;
  if (full) options.push_back("--full");
  const auto track = AddTrackChecked(path, options, 4);
  FUZZ_REQUIRE(track || damaged || cut, "the undamaged BAM does not convert");
  // A damaged file can read whole as less than its index leads to: a read whose size takes in
  // the reads after it hides them from a reading in order, not from a seek past it.
  if (!track || !indexed || damaged || cut) return 0;
  std::filesystem::remove(path + ".bai");
  const auto whole = AddTrackChecked(path, options, 4);
  FUZZ_REQUIRE(!whole || whole->text == track->text,
               "the index leads to another depth than the file read whole");
  return 0;
}
