// add-track of a sorted BAM of 5 million reads, against samtools depth -a of the same file in the
// same run: the read depth should come no slower than samtools gives it.
#include <benchmark/benchmark.h>
#include <htslib/hts.h>
#include <htslib/kstring.h>
#include <htslib/sam.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "import/AddTrack.h"
#include "system/FileIo.h"

namespace strandelia::bench {
namespace {

namespace fs = std::filesystem;

// Eight chromosomes of 5 Mb, each getting 625,000 of the five million reads.
constexpr int kChromosomes = 8;
constexpr int64_t kChromosomeLength = 5'000'000;
constexpr int64_t kReads = 5'000'000;
constexpr int kReadLength = 100;

struct CoverageFiles {
  fs::path bam;
  fs::path map;
};

std::string ChromosomeId(int n) {
  return "chr" + std::to_string(n + 1);
}

// Reads of 100 bases at random places, sorted; one in twenty a duplicate, which depth leaves out.
void WriteBam(const fs::path& path) {
  std::string headerText = "@HD\tVN:1.6\tSO:coordinate\n";
  for (int n = 0; n < kChromosomes; ++n) {
    headerText += "@SQ\tSN:" + ChromosomeId(n) + "\tLN:" + std::to_string(kChromosomeLength) + "\n";
  }
  // "wb1" writes BAM at compression level 1.
  samFile* out = sam_open(path.c_str(), "wb1");
  hts_set_threads(out, 2);
  sam_hdr_t* header = sam_hdr_parse(headerText.size(), headerText.c_str());
  if (out == nullptr || header == nullptr || sam_hdr_write(out, header) != 0) {
    throw std::runtime_error("cannot write " + path.string());
  }
  bam1_t* record = bam_init1();
  std::mt19937_64 random(7);
  const std::string bases(kReadLength, 'A');
  const uint32_t cigar = bam_cigar_gen(kReadLength, BAM_CMATCH);
  int64_t written = 0;
  for (int n = 0; n < kChromosomes; ++n) {
    // Starts are 0-based and stop at length minus 100, so every read fits inside its chromosome.
    // Sorting each chromosome, and writing the chromosomes in order, matches the SO:coordinate
    // header.
    std::uniform_int_distribution<int64_t> place(0, kChromosomeLength - kReadLength);
    std::vector<int64_t> starts(static_cast<size_t>(kReads / kChromosomes));
    for (int64_t& start : starts) start = place(random);
    std::sort(starts.begin(), starts.end());
    for (int64_t start : starts) {
      const std::string name = "r" + std::to_string(written);
      // Marks reads 0, 20, 40 and so on, 250,000 duplicates in all.
      const uint16_t flag = written++ % 20 == 0 ? BAM_FDUP : 0;
      // Mapping quality 60, a single 100M CIGAR, no mate, and no base qualities.
      bam_set1(record, name.size(), name.c_str(), flag, n, start, 60, 1, &cigar, -1, -1, 0,
               bases.size(), bases.c_str(), nullptr, 0);
      if (sam_write1(out, header, record) < 0) throw std::runtime_error("cannot write a read");
    }
  }
  bam_destroy1(record);
  sam_hdr_destroy(header);
  sam_close(out);
}

const CoverageFiles& EnsureCoverageFiles() {
  static const CoverageFiles files = [] {
    CoverageFiles made;
    const fs::path folder = fs::temp_directory_path() / "strandelia-bench-coverage";
    made.bam = folder / "reads.bam";
    made.map = folder / "map";
    // The BAM is written under a temporary name and renamed only when complete, so an interrupted
    // run leaves no reads.bam and the next run writes it again.
    if (!fs::exists(made.bam)) {
      fs::create_directories(folder);
      WriteBam(folder / "partial.bam");
      fs::rename(folder / "partial.bam", made.bam);
    }
    // The map folder is rewritten in every process, with the same ids and lengths as the BAM
    // header.
    fs::create_directories(made.map / "_data");
    std::string table;
    for (int n = 0; n < kChromosomes; ++n) {
      table += ChromosomeId(n) + "=" + std::to_string(kChromosomeLength) + "\r\n";
    }
    WriteWholeFile((made.map / "_data" / "chromosomes").string(), table);
    WriteWholeFile((made.map / "_data" / "colors").string(), "");
    return made;
  }();
  return files;
}

void BM_AddTrackBam(benchmark::State& state) {
  const CoverageFiles& files = EnsureCoverageFiles();
  AddTrackOptions options;
  options.folder = files.map.string();
  options.file = files.bam.string();
  // Each iteration repeats the whole add-track. Consuming the row count keeps the call from being
  // dropped.
  for (auto _ : state) benchmark::DoNotOptimize(AddTrack(options).rows);
  // Both benchmarks count reads per iteration, so their item rates can be compared.
  state.SetItemsProcessed(state.iterations() * kReads);
}
// Wall time is what both benchmarks are compared by, since samtools does its work in a child
// process.
BENCHMARK(BM_AddTrackBam)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SamtoolsDepth(benchmark::State& state) {
  const CoverageFiles& files = EnsureCoverageFiles();
  if (std::system("command -v samtools >/dev/null") != 0) {
    state.SkipWithError("samtools is not installed");
    return;
  }
  // -a reports every position, including those with zero depth. The output is discarded.
  const std::string command = "samtools depth -a '" + files.bam.string() + "' > /dev/null";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("samtools depth failed");
      return;
    }
  }
  state.SetItemsProcessed(state.iterations() * kReads);
}
BENCHMARK(BM_SamtoolsDepth)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace strandelia::bench
