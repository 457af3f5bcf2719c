// A figure of the whole demo genome with five tracks, one of them ten million rows: SVG (the
// goal is under 5 MB) and a 300-dpi PNG, each beside a Save Genome Map of the same map.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BenchMaps.h"
#include "Floors.h"
#include "NullHost.h"
#include "viewer/Viewer.h"

namespace strandelia::bench {
namespace {

// Paths use the viewer's backslash separators. bench\reads.posn is the ten-million-row track,
// present only because the map is made with bigTracks.
const std::vector<std::string> kFiveTracks = {
    "genes\\genes.posn", "bench\\reads.posn", "homology\\swissprot_blastx.blast",
    "variation\\snp_density.freq", "composition\\gc_1kb.graph"};

// The enumerators index the names array below. GenomeMap has an empty name because SaveGenomeMap
// chooses its own file.
enum class Output { Svg, Png, Pdf, GenomeMap };

void BM_WholeGenomeFigure(benchmark::State& state, Output output) {
  const BenchMap& map = EnsureBenchMap(MapPreset::Demo, true);
  NullHost host;
  Viewer viewer(host, map.location);
  if (!StartWindow(state, viewer, host, kFiveTracks)) return;
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  const char* names[] = {"strandelia-figure.svg", "strandelia-figure.png", "strandelia-figure.pdf",
                         ""};
  const std::string path = (folder / names[static_cast<int>(output)]).string();
  int64_t peak = 0;
  for (auto _ : state) {
    // A fresh baseline for each iteration; peak keeps the largest rise seen.
    const PeakMemory memory;
    if (output == Output::GenomeMap) {
      viewer.SaveGenomeMap();
    } else {
      viewer.ExportFigure(path, FigureOptions{}, true);
    }
    peak = std::max(peak, memory.Bytes());
  }
  // Message boxes raised during export are checked only after the loop.
  if (host.BoxCount() > 0) {
    state.SkipWithError(host.LastBox().c_str());
    return;
  }
  // Save Genome Map writes genome_map.bmp into the program folder, so that file is the one sized.
  const std::string written =
      output == Output::GenomeMap ? map.location.programFolder + "genome_map.bmp" : path;
  state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(written)) / 1e6;
  state.counters["peak_MB"] = static_cast<double>(peak) / 1e6;
  state.SetLabel(map.description + ", 5 tracks, one of 10,000,000 rows");
}

BENCHMARK_CAPTURE(BM_WholeGenomeFigure, svg, Output::Svg)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WholeGenomeFigure, png_300dpi, Output::Png)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WholeGenomeFigure, pdf, Output::Pdf)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WholeGenomeFigure, save_genome_map, Output::GenomeMap)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace strandelia::bench
