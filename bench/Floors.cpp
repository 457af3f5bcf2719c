/*
 * Measures yardsticks for the benchmarks: the CPU time of plain file reads, and peak resident
 * memory. LineCountSeconds and CopySeconds both stream a file through ReadChunks and keep the
 * lowest of three timings. PeakMemory resets the kernel's high-water mark when it is made, records
 * the resident size at that moment, and later reports how far the high-water mark rose above it.
 */
#include "Floors.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace strandelia::bench {
namespace {

constexpr size_t kBuffer = size_t{1} << 20;

template <class Work>
double BestOfThree(Work work) {
  // Keeping the lowest of three runs leaves out noise from any single run.
  double best = 1e300;
  for (int run = 0; run < 3; ++run) {
    const double start = CpuSeconds();
    work();
    best = std::min(best, CpuSeconds() - start);
  }
  return best;
}

// Feeds every chunk of the file to use.
template <class Use>
void ReadChunks(const std::string& path, Use use) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error("cannot open " + path);
  const auto buffer = std::make_unique<char[]>(kBuffer);
  // A read error (-1) ends the loop just as end of file does.
  for (ssize_t got; (got = ::read(fd, buffer.get(), kBuffer)) > 0;) {
    use(buffer.get(), static_cast<size_t>(got));
  }
  ::close(fd);
}

// VmRSS or VmHWM of /proc/self/status, in bytes.
int64_t StatusBytes(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string name;
  int64_t kilobytes = 0;
  std::string unit;
  // Lines look like "VmRSS:   1234 kB". The number is read in kilobytes, and the rest of any other
  // line is skipped.
  while (in >> name) {
    if (name == field) {
      in >> kilobytes;
      return kilobytes * 1024;
    }
    std::getline(in, unit);
  }
  return 0;
}

}  // namespace

double CpuSeconds() {
  timespec now{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double LineCountSeconds(const std::string& path) {
  return BestOfThree([&] {
    int64_t lines = 0;
    ReadChunks(path, [&](const char* data, size_t size) {
      // Each memchr searches only the bytes left in the chunk, and ++at steps past the newline
      // just found.
      for (const char* at = data;
           (at = static_cast<const char*>(std::memchr(at, '\n', size - (at - data)))) != nullptr;
           ++at) {
        ++lines;
      }
    });
    if (lines < 0) throw std::logic_error("impossible");
  });
}

double CopySeconds(const std::string& path) {
  return BestOfThree([&] {
    const int out = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    ReadChunks(path, [&](const char* data, size_t size) {
      if (::write(out, data, size) < 0) throw std::runtime_error("cannot write /dev/null");
    });
    ::close(out);
  });
}

PeakMemory::PeakMemory() {
  // Writing 5 to clear_refs resets VmHWM to the current resident size on Linux.
  std::ofstream("/proc/self/clear_refs") << "5";
  fBase = StatusBytes("VmRSS:");
}

int64_t PeakMemory::Bytes() const {
  // Clamped at zero, since the resident size can fall below the baseline.
  return std::max<int64_t>(0, StatusBytes("VmHWM:") - fBase);
}

}  // namespace strandelia::bench
