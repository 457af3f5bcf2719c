#pragma once

// bigWig files written by libBigWig, the library add-track reads them with.
extern "C" {
#include <bigWig.h>
}

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace strandelia::testing {

struct Interval {
  const char* chromosome;
  uint32_t start;
  uint32_t end;
  float value;
};

// Writes steps, in chromosome order, for chr1 of 100,000 nt, chr2 of 50,000 and chrM of 16,000,
// with up to 10 zoom levels.
inline void WriteBigWig(const std::string& path, const std::vector<Interval>& steps) {
  ASSERT_EQ(bwInit(1 << 17), 0);
  bigWigFile_t* file = bwOpen(const_cast<char*>(path.c_str()), nullptr, "w");
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(bwCreateHdr(file, 10), 0);
  const char* names[] = {"chr1", "chr2", "chrM"};
  const uint32_t lengths[] = {100000, 50000, 16000};
  file->cl = bwCreateChromList(names, lengths, 3);
  ASSERT_NE(file->cl, nullptr);
  ASSERT_EQ(bwWriteHdr(file), 0);
  std::string current;
  for (const Interval& step : steps) {
    const char* chromosome = step.chromosome;
    if (current == chromosome) {
      ASSERT_EQ(bwAppendIntervals(file, &step.start, &step.end, &step.value, 1), 0);
    } else {
      ASSERT_EQ(bwAddIntervals(file, &chromosome, &step.start, &step.end, &step.value, 1), 0);
      current = chromosome;
    }
  }
  bwClose(file);
}

}  // namespace strandelia::testing
