#pragma once

// BAM and CRAM files written through htslib, the library add-track reads them with.
#include <gtest/gtest.h>
#include <htslib/hts.h>
#include <htslib/kstring.h>
#include <htslib/sam.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace strandelia::testing {

struct AlignedRead {
  const char* chromosome;
  int64_t position;  // 1-based, as SAM writes it; below 1 only in a damaged file
  const char* cigar;
  int flag = 0;
};

inline constexpr const char* kAlignmentHeader =
    "@HD\tVN:1.6\tSO:coordinate\n@SQ\tSN:chr1\tLN:100000\n@SQ\tSN:chr2\tLN:50000\n"
    "@SQ\tSN:chrM\tLN:16000\n";

// The length of the read's query sequence, from its CIGAR.
inline int64_t QueryLength(const std::string& cigar) {
  int64_t length = 0;
  int64_t number = 0;
  for (char c : cigar) {
    if (c >= '0' && c <= '9') {
      number = number * 10 + (c - '0');
      continue;
    }
    if (c == 'M' || c == 'I' || c == 'S' || c == '=' || c == 'X') length += number;
    number = 0;
  }
  return length;
}

// A BAM, or a CRAM against the reference FASTA given, of the reads named r0, r1, ... in order.
inline void WriteAlignments(const std::string& path, const std::vector<AlignedRead>& reads,
                            const std::string& reference = "",
                            const char* headerText = kAlignmentHeader) {
  samFile* out = sam_open(path.c_str(), reference.empty() ? "wb" : "wc");
  ASSERT_NE(out, nullptr);
  if (!reference.empty()) {
    ASSERT_EQ(hts_set_opt(out, CRAM_OPT_REFERENCE, reference.c_str()), 0);
  }
  sam_hdr_t* header = sam_hdr_parse(std::strlen(headerText), headerText);
  ASSERT_NE(header, nullptr);
  ASSERT_EQ(sam_hdr_write(out, header), 0);
  bam1_t* record = bam_init1();
  int n = 0;
  for (const AlignedRead& read : reads) {
    const int64_t length = QueryLength(read.cigar);
    // SAM has no text for a place before the start: the read is placed there after parsing.
    const int64_t written = read.position < 1 ? 1 : read.position;
    std::string line = "r" + std::to_string(n++) + "\t" + std::to_string(read.flag) + "\t" +
                       read.chromosome + "\t" + std::to_string(written) + "\t60\t" + read.cigar +
                       "\t*\t0\t0\t" + std::string(static_cast<size_t>(length), 'A') + "\t*";
    kstring_t text = {line.size(), line.size() + 1, line.data()};
    ASSERT_GE(sam_parse1(&text, header, record), 0) << line;
    record->core.pos = read.position - 1;
    ASSERT_GE(sam_write1(out, header, record), 0);
  }
  bam_destroy1(record);
  sam_hdr_destroy(header);
  ASSERT_EQ(sam_close(out), 0);
}

// Where the test data of htslib's Debian package lies (htslib-test, which the test command
// installs): range.bam with its index range.bam.bai, and others.
inline std::string HtslibTestFile(const std::string& name) {
  return "/usr/share/htslib-test/test/" + name;
}

}  // namespace strandelia::testing
