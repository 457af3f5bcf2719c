#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BenchMaps.h"
#include "NullHost.h"
#include "base/Format.h"
#include "genome/ChromosomeTable.h"
#include "system/FileIo.h"

namespace strandelia::bench {
namespace {

// The longest chromosome of the demo map: its number and its FASTA file.
struct LongestChromosome {
  int number = 0;
  std::string fasta;
};

LongestChromosome Longest(const Viewer& viewer) {
  const auto& lengths = viewer.Data().Chromosomes().lengths;
  const int number =
      static_cast<int>(std::max_element(lengths.begin(), lengths.end()) - lengths.begin());
  return {number,
          viewer.Data().Folders().data + viewer.Data().Chromosomes().IdOf(number) + ".fasta"};
}

// The floor: a plain read of the FASTA file, as cat does it.
void BM_CatLongestFasta(benchmark::State& state) {
  const BenchMap& map = EnsureBenchMap(MapPreset::Demo);
  NullHost host;
  Viewer viewer(host, map.location);
  viewer.Start();
  const std::string path = Longest(viewer).fasta;
  std::vector<char> buffer(size_t{128} << 10);
  int64_t bytes = 0;
  for (auto _ : state) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    for (ssize_t got; (got = ::read(fd, buffer.data(), buffer.size())) > 0;) bytes += got;
    ::close(fd);
  }
  state.SetBytesProcessed(bytes);
}

// A second floor: the same bytes read and written to a file as durably as the extraction writes
// its own (flushed to disk and renamed).
void BM_CatLongestFastaIntoADurableFile(benchmark::State& state) {
  const BenchMap& map = EnsureBenchMap(MapPreset::Demo);
  NullHost host;
  Viewer viewer(host, map.location);
  viewer.Start();
  const std::string path = Longest(viewer).fasta;
  std::vector<char> buffer(size_t{128} << 10);
  int64_t bytes = 0;
  for (auto _ : state) {
    AtomicFileWriter writer(viewer.Data().Folders().seqs + "cat.fasta");
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    for (ssize_t got; (got = ::read(fd, buffer.data(), buffer.size())) > 0;) {
      writer.Write(std::string_view(buffer.data(), static_cast<size_t>(got)));
      bytes += got;
    }
    ::close(fd);
    writer.Commit();
  }
  state.SetBytesProcessed(bytes);
}

// Saving the whole sequence of the longest demo chromosome as FASTA.
void BM_ExtractWholeChromosome(benchmark::State& state) {
  const BenchMap& map = EnsureBenchMap(MapPreset::Demo);
  NullHost host;
  Viewer viewer(host, map.location);
  viewer.Start();
  const LongestChromosome longest = Longest(viewer);
  GeneListModel& dialog = viewer.GeneList();
  // Formatted out of line: GCC 12 warns falsely about string concatenation inlined at -O3.
  const std::string& id = viewer.Data().Chromosomes().IdOf(longest.number);
  dialog.SetRegion(Format(" %s ", id.c_str()), 1, viewer.Data().RangeEnd(), "");
  for (auto _ : state) dialog.SaveSequences();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          IdentityOf(longest.fasta)->size);
  state.counters["nts"] =
      viewer.Data().Chromosomes().lengths.at(static_cast<size_t>(longest.number));
}

BENCHMARK(BM_CatLongestFasta)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CatLongestFastaIntoADurableFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExtractWholeChromosome)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace strandelia::bench
