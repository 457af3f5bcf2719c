// The program against the command-line tools people reach for instead, each pair on the same
// bytes in the same run, process start included: start to the first map against cat of the
// files it reads, --version against a program that prints a line, saving 1 Mb of DNA against
// samtools faidx, the region report over 1 Mb of five tracks against tabix, add-track of a
// 10-million-row BED against cp. In the process too: the report's cost over showing its tracks,
// and the first show of a 10-million-row graph against a posn track of as many rows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchMaps.h"
#include "MapGenerator.h"
#include "ProcessRuns.h"
#include "system/FileIo.h"

namespace strandelia::bench {
namespace {

namespace fs = std::filesystem;

const fs::path& Scratch() {
  static const fs::path folder = [] {
    const fs::path made = fs::temp_directory_path() / "strandelia-bench-versus";
    fs::create_directories(made);
    return made;
  }();
  return folder;
}

std::string WriteScript(const std::string& name, const std::string& text) {
  const fs::path path = Scratch() / name;
  std::ofstream(path) << text;
  return path.string();
}

ProcessRun Batch(const BenchMap& map, const std::string& script) {
  return ProcessRun{{StrandeliaProgram(), "--map", map.location.programFolder, "--batch", script}};
}

std::string DataFile(const BenchMap& map, const std::string& name) {
  return map.location.programFolder + "_data/" + name;
}

// 1 Mb of the first chromosome from its second megabase, as a drag across the whole panel
// selects it.
constexpr const char* kRegion = "chr1:1000001-2000001";
constexpr const char* kZoomAndDrag = "zoom 1000001 2000001\ndrag 0 30 999 30 -\n";

void BM_StartToFirstMap(benchmark::State& state) {
  const BenchMap& map = EnsureBenchMap(MapPreset::Demo);
  TimeProcesses(state, {Batch(map, WriteScript("start", "timer\nquit\n"))});
}
BENCHMARK(BM_StartToFirstMap)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CatOfTheFilesAStartReads(benchmark::State& state) {
  const BenchMap& map = EnsureBenchMap(MapPreset::Demo);
  TimeProcesses(state, {ProcessRun{{"cat", DataFile(map, "colors"), DataFile(map, "chromosomes"),
                                    DataFile(map, "genes"), DataFile(map, "credits")}}});
}
BENCHMARK(BM_CatOfTheFilesAStartReads)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Version(benchmark::State& state) {
  TimeProcesses(state, {ProcessRun{{StrandeliaProgram(), "--version"}}});
}
BENCHMARK(BM_Version)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HelloProgram(benchmark::State& state) {
  TimeProcesses(state, {ProcessRun{{HelloProgram()}}});
}
BENCHMARK(BM_HelloProgram)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SaveDna(benchmark::State& state) {
  const BenchMap& map = EnsureBenchMap(MapPreset::Demo);
  const std::string script =
      WriteScript("dna", std::string("timer\n") + kZoomAndDrag + "save-seqs\nclose\nquit\n");
  TimeProcesses(state, {Batch(map, script)});
}
BENCHMARK(BM_SaveDna)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SamtoolsFaidx(benchmark::State& state) {
  const BenchMap& map = EnsureBenchMap(MapPreset::Demo);
  if (!HaveTool(state, "samtools")) return;
  // The same bytes, beside their index.
  const fs::path fasta = Scratch() / "chr1.fasta";
  if (!fs::exists(fs::path(fasta.string() + ".fai"))) {
    fs::copy_file(DataFile(map, "chr1.fasta"), fasta, fs::copy_options::overwrite_existing);
    if (!RunProcess(state, ProcessRun{{"samtools", "faidx", fasta.string()}})) return;
  }
  const std::string out = (Scratch() / "faidx.fasta").string();
  TimeProcesses(state, {ProcessRun{{"samtools", "faidx", fasta.string(), kRegion, "-o", out}}});
}
BENCHMARK(BM_SamtoolsFaidx)->Unit(benchmark::kMillisecond)->UseRealTime();

// The five tracks of the report: the two of ten million rows and three of the demo's own.
const std::vector<std::string> kReportTracks = {"bench>reads", "bench>coverage", "genes>genes",
                                                "homology>swissprot_blastx",
                                                "variation>snp_density"};
const std::vector<std::string> kReportFiles = {
    "bench/reads.posn", "bench/coverage.graph", "genes/genes.posn",
    "homology/swissprot_blastx.blast", "variation/snp_density.freq"};

// As tabix reads its index, the run reads the rows files an earlier run saved for the two large
// tracks: one untimed run saves them.
void BM_RegionReport(benchmark::State& state) {
  const BenchMap& map = EnsureBenchMap(MapPreset::Demo, true);
  std::string script = "timer\n";
  for (const std::string& track : kReportTracks) script += "choose " + track + "\n";
  script += std::string(kZoomAndDrag) + "report\nclose\nquit\n";
  const ProcessRun run = Batch(map, WriteScript("report", script));
  if (RunProcess(state, run)) TimeProcesses(state, {run});
}
BENCHMARK(BM_RegionReport)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Each track without its header lines, sorted, compressed with bgzip and indexed by tabix.
std::vector<std::string> TabixFiles(benchmark::State& state, const BenchMap& map) {
  std::vector<std::string> files;
  for (const std::string& file : kReportFiles) {
    const std::string gz = (Scratch() / (fs::path(file).filename().string() + ".gz")).string();
    if (!fs::exists(gz + ".tbi")) {
      const std::string command = "grep -v '^#' '" + map.location.programFolder + file +
                                  "' | LC_ALL=C sort -k1,1 -k2,2n -S 1G | bgzip > '" + gz +
                                  "' && tabix -f -s 1 -b 2 -e 3 '" + gz + "'";
      if (std::system(command.c_str()) != 0) {
        state.SkipWithError(("cannot index " + file).c_str());
        return {};
      }
    }
    files.push_back(gz);
  }
  return files;
}

void BM_TabixOfTheFiveTracks(benchmark::State& state) {
  const BenchMap& map = EnsureBenchMap(MapPreset::Demo, true);
  if (!HaveTool(state, "tabix") || !HaveTool(state, "bgzip")) return;
  std::vector<ProcessRun> runs;
  for (const std::string& gz : TabixFiles(state, map)) {
    runs.push_back(ProcessRun{{"tabix", gz, kRegion}});
  }
  if (runs.size() == kReportFiles.size()) TimeProcesses(state, runs);
}
BENCHMARK(BM_TabixOfTheFiveTracks)->Unit(benchmark::kMillisecond)->UseRealTime();

// In the process: showing the five tracks from their files, and the report over 1 Mb of them
// once shown.
void StartWithReportTracks(benchmark::State& state, Viewer& viewer, const NullHost& host) {
  std::vector<std::string> paths;
  for (const std::string& file : kReportFiles) {
    std::string path = file;
    std::replace(path.begin(), path.end(), '/', '\\');
    paths.push_back(path);
  }
  if (StartWindow(state, viewer, host, paths)) viewer.ZoomTo(1000001, 2000001);
}

void BM_ShowTheFiveTracks(benchmark::State& state) {
  const BenchMap& map = EnsureBenchMap(MapPreset::Demo, true);
  NullHost host;
  Viewer viewer(host, map.location);
  StartWithReportTracks(state, viewer, host);
  for (auto _ : state) {
    viewer.ForgetParsedTracks();
    viewer.RedrawMap();
  }
}
BENCHMARK(BM_ShowTheFiveTracks)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ReportOfTheFiveTracksShown(benchmark::State& state) {
  const BenchMap& map = EnsureBenchMap(MapPreset::Demo, true);
  NullHost host;
  Viewer viewer(host, map.location);
  StartWithReportTracks(state, viewer, host);
  const int right = viewer.Map().Picture().Width() - 1;
  for (auto _ : state) ListRegion(viewer, {0, 30}, {right, 30});
  const std::string& report = viewer.GeneList().Report();
  state.counters["report_lines"] =
      static_cast<double>(std::count(report.begin(), report.end(), '\n'));
}
BENCHMARK(BM_ReportOfTheFiveTracksShown)->Unit(benchmark::kMillisecond);

// Showing one ten-million-row track alone, again and again: parsed from its file, or with saved
// rows from the rows file its first show saved, as a later run would.
void ShowTrackAlone(benchmark::State& state, const char* path, bool savedRows) {
  const BenchMap& map = EnsureBenchMap(MapPreset::Demo, true);
  NullHost host;
  Viewer viewer(host, map.location);
  if (!StartWindow(state, viewer, host, {path}, savedRows)) return;
  // Waits for the rows file the first show began.
  viewer.SetSavingRows(savedRows);
  for (auto _ : state) {
    viewer.ForgetParsedTracks();
    viewer.RedrawMap();
  }
}

void BM_FirstShowOfTenMillionRows(benchmark::State& state, const char* path) {
  ShowTrackAlone(state, path, false);
}
BENCHMARK_CAPTURE(BM_FirstShowOfTenMillionRows, posn, "bench\\reads.posn")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_FirstShowOfTenMillionRows, graph, "bench\\coverage.graph")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_ShowFromSavedRows(benchmark::State& state, const char* path) {
  ShowTrackAlone(state, path, true);
}
BENCHMARK_CAPTURE(BM_ShowFromSavedRows, posn, "bench\\reads.posn")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_ShowFromSavedRows, graph, "bench\\coverage.graph")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// A BED of ten million features over the demo genome, and a map of that genome to add it to.
struct BedFiles {
  std::string bed;
  std::string map;
};

const BedFiles& EnsureBedFiles() {
  static const BedFiles files = [] {
    BedFiles made{(Scratch() / "features.bed").string(), (Scratch() / "bed-map").string()};
    const Genome genome = BuildPresetGenome(MapOptions{});
    if (!fs::exists(made.bed)) {
      const std::string partial = made.bed + ".partial";
      {
        std::ofstream out(partial);
        std::string line;
        int64_t written = 0;
        const int64_t total = 10'000'000;
        for (const Chromosome& chromosome : genome.chromosomes) {
          const int64_t rows = total / static_cast<int64_t>(genome.chromosomes.size());
          const int64_t step = std::max<int64_t>(1, chromosome.length / rows);
          for (int64_t i = 0; i < rows; ++i, ++written) {
            const int64_t start = i * step;
            line = chromosome.id + "\t" + std::to_string(start) + "\t" +
                   std::to_string(std::min<int64_t>(start + 40, chromosome.length)) + "\tf" +
                   std::to_string(written) + "\t0\t" + (i % 2 == 0 ? "+" : "-") + "\n";
            out << line;
          }
        }
      }
      fs::rename(partial, made.bed);
    }
    fs::create_directories(fs::path(made.map) / "_data");
    std::string table;
    for (const Chromosome& chromosome : genome.chromosomes) {
      table += chromosome.id + "=" + std::to_string(chromosome.length) + "\r\n";
    }
    WriteWholeFile(made.map + "/_data/chromosomes", table);
    WriteWholeFile(made.map + "/_data/colors", "");
    return made;
  }();
  return files;
}

void BM_AddTrackBed(benchmark::State& state) {
  const BedFiles& files = EnsureBedFiles();
  const ProcessRun run{{StrandeliaProgram(), "add-track", files.map, files.bed}};
  TimeProcesses(state, {run});
  ReportPeakMemory(state, run);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(fs::file_size(files.bed)));
}
BENCHMARK(BM_AddTrackBed)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_CpBed(benchmark::State& state) {
  const BedFiles& files = EnsureBedFiles();
  const ProcessRun run{{"cp", files.bed, (Scratch() / "copy.bed").string()}};
  TimeProcesses(state, {run});
  ReportPeakMemory(state, run);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(fs::file_size(files.bed)));
}
BENCHMARK(BM_CpBed)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
}  // namespace strandelia::bench
