#pragma once

#include <cstdint>
#include <string>

namespace strandelia::bench {

// CPU time of this process so far, in seconds: what the benchmarks' own timings count.
double CpuSeconds();

// The yardsticks a goal is measured against, in the same run and on the same bytes: the best of
// three runs, in CPU seconds.
// Reading a file through a 1 MB buffer and counting its lines with memchr, as wc -l does.
double LineCountSeconds(const std::string& path);
// Reading a file through a 1 MB buffer and writing it to /dev/null, as cat does.
double CopySeconds(const std::string& path);

// The peak resident memory of this process while an object lives, above what it held when the
// object was made (Linux: the kernel's high-water mark is reset first).
class PeakMemory {
 public:
  PeakMemory();
  int64_t Bytes() const;

 private:
  int64_t fBase = 0;
};

}  // namespace strandelia::bench
