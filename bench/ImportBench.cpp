// Converting a 10-million-row bedGraph into a graph track, against cat of the same file in the
// same run, and its gzip copy against zcat: the conversion should run at no less than a quarter
// of their speed.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "MapGenerator.h"
#include "StandardFiles.h"
#include "import/AddTrack.h"
#include "system/FileIo.h"

namespace strandelia::bench {
namespace {

namespace fs = std::filesystem;

// The demo genome in 4-nt windows: 10 million rows.
constexpr int32_t kWindow = 4;

struct ImportFiles {
  fs::path folder;
  fs::path bedGraph;
  fs::path gzipped;
  fs::path map;
  int64_t bytes = 0;
};

const ImportFiles& EnsureImportFiles() {
  static const ImportFiles files = [] {
    ImportFiles made;
    made.folder = fs::temp_directory_path() / "strandelia-bench-import";
    made.bedGraph = made.folder / "depth.bedgraph";
    made.map = made.folder / "map";
    const Genome genome = BuildPresetGenome(MapOptions{});
    if (!fs::exists(made.bedGraph)) {
      fs::create_directories(made.folder);
      FileTally tally;
      WriteDepthBedGraph(genome, made.folder / "depth.partial", kWindow, 1, tally);
      fs::rename(made.folder / "depth.partial", made.bedGraph);
    }
    fs::create_directories(made.map / "_data");
    std::string table;
    for (const Chromosome& chromosome : genome.chromosomes) {
      table += chromosome.id + "=" + std::to_string(chromosome.length) + "\r\n";
    }
    WriteWholeFile((made.map / "_data" / "chromosomes").string(), table);
    WriteWholeFile((made.map / "_data" / "colors").string(), "");
    made.gzipped = made.folder / "depth.bedgraph.gz";
    if (!fs::exists(made.gzipped)) {
      const fs::path partial = made.folder / "depth.gz.partial";
      const std::string command =
          "gzip -c '" + made.bedGraph.string() + "' > '" + partial.string() + "'";
      if (std::system(command.c_str()) == 0) fs::rename(partial, made.gzipped);
    }
    made.bytes = static_cast<int64_t>(fs::file_size(made.bedGraph));
    return made;
  }();
  return files;
}

void RunShell(benchmark::State& state, const std::string& command) {
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError(("failed: " + command).c_str());
      return;
    }
  }
}

void Count(benchmark::State& state, const ImportFiles& files) {
  state.SetBytesProcessed(state.iterations() * files.bytes);
  state.SetLabel(std::to_string(files.bytes / 1'000'000) + " MB bedGraph");
}

void BM_CatBedGraph(benchmark::State& state) {
  const ImportFiles& files = EnsureImportFiles();
  RunShell(state, "cat '" + files.bedGraph.string() + "' > /dev/null");
  Count(state, files);
}
BENCHMARK(BM_CatBedGraph)->Unit(benchmark::kMillisecond)->UseRealTime();

// cat doing the conversion's input and output work: reading the file and writing as much.
void BM_CatBedGraphToFile(benchmark::State& state) {
  const ImportFiles& files = EnsureImportFiles();
  RunShell(state, "cat '" + files.bedGraph.string() + "' > '" +
                      (files.folder / "copy.bedgraph").string() + "'");
  Count(state, files);
}
BENCHMARK(BM_CatBedGraphToFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same, with the copy flushed to the disk as the conversion flushes its track.
void BM_CatBedGraphToFileSynced(benchmark::State& state) {
  const ImportFiles& files = EnsureImportFiles();
  const std::string copy = (files.folder / "copy.bedgraph").string();
  RunShell(state, "cat '" + files.bedGraph.string() + "' > '" + copy + "' && sync '" + copy + "'");
  Count(state, files);
}
BENCHMARK(BM_CatBedGraphToFileSynced)->Unit(benchmark::kMillisecond)->UseRealTime();

void Convert(benchmark::State& state, const ImportFiles& files, const fs::path& input) {
  AddTrackOptions options;
  options.folder = files.map.string();
  options.file = input.string();
  for (auto _ : state) {
    const AddTrackSummary summary = AddTrack(options);
    benchmark::DoNotOptimize(summary.rows);
  }
  Count(state, files);
}

void BM_BedGraphToGraph(benchmark::State& state) {
  const ImportFiles& files = EnsureImportFiles();
  Convert(state, files, files.bedGraph);
}
BENCHMARK(BM_BedGraphToGraph)->Unit(benchmark::kMillisecond)->UseRealTime();

// Bytes per second count the uncompressed text, as for the plain file.
void BM_ZcatBedGraph(benchmark::State& state) {
  const ImportFiles& files = EnsureImportFiles();
  RunShell(state, "zcat '" + files.gzipped.string() + "' > /dev/null");
  Count(state, files);
}
BENCHMARK(BM_ZcatBedGraph)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GzipBedGraphToGraph(benchmark::State& state) {
  const ImportFiles& files = EnsureImportFiles();
  Convert(state, files, files.gzipped);
}
BENCHMARK(BM_GzipBedGraphToGraph)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace strandelia::bench
