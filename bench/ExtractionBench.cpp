#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BenchMaps.h"
#include "NullHost.h"
#include "genome/ChromosomeTable.h"
#include "text/FileIo.h"
#include "text/Format.h"

namespace strandelia::bench {
namespace {

// The longest chromosome of the demo map: its number and its FASTA file.
struct LongestChromosome {
  int number = 0;
  std::string fasta;
};

LongestChromosome Longest(const TForm1& form) {
  const auto& lengths = form.fChromosomes.lengths;
  const int number =
      static_cast<int>(std::max_element(lengths.begin(), lengths.end()) - lengths.begin());
  return {number, form.fdatapath + std::string(ChromosomeId(form.fslidnum, number)) + ".fasta"};
}

// The floor: a plain read of the FASTA file, as cat does it.
void BM_CatLongestFasta(benchmark::State& state) {
  const BenchMap& map = EnsureBenchMap(MapPreset::Demo);
  NullHost host;
  TForm1 form(host, map.location);
  form.CreateWindows();
  const std::string path = Longest(form).fasta;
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
  TForm1 form(host, map.location);
  form.CreateWindows();
  const std::string path = Longest(form).fasta;
  std::vector<char> buffer(size_t{128} << 10);
  int64_t bytes = 0;
  for (auto _ : state) {
    AtomicFileWriter writer(form.fseqspath + "cat.fasta");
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
  TForm1 form(host, map.location);
  form.CreateWindows();
  const LongestChromosome longest = Longest(form);
  TGeneListDlg& dialog = form.GeneListDlg;
  // Formatted out of line: GCC 12 warns falsely about string concatenation inlined at -O3.
  const std::string id(ChromosomeId(form.fslidnum, longest.number));
  dialog.fchroms = Format(" %s ", id.c_str());
  dialog.ffirstnt = 1;
  dialog.flastnt = form.FMAXCHROMLEN;
  for (auto _ : state) dialog.btnSaveSeqsClick();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          IdentityOf(longest.fasta)->size);
  state.counters["nts"] = form.fChromosomes.lengths.at(static_cast<size_t>(longest.number));
}

BENCHMARK(BM_CatLongestFasta)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CatLongestFastaIntoADurableFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExtractWholeChromosome)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace strandelia::bench
