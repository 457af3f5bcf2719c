#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchMaps.h"
#include "NullHost.h"
#include "catalogue/TrackMenus.h"
#include "system/FileIo.h"
#include "system/LineStream.h"
#include "tracks/TrackFile.h"

namespace strandelia::bench {
namespace {

// Track paths of every demo track, as the menus would give them (the dense graph left out).
std::vector<std::string> DemoTracks(const std::string& folder) {
  std::vector<std::string> tracks;
  for (const char* catalogue : {"genes", "homology", "variation", "composition"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder + catalogue)) {
      const std::string relative = std::filesystem::relative(entry.path(), folder).string();
      if (entry.is_regular_file() && TrackKindOf(ExtensionOf(relative))) {
        std::string path = relative;
        std::replace(path.begin(), path.end(), '/', '\\');
        tracks.push_back(path);
      }
    }
  }
  std::sort(tracks.begin(), tracks.end());
  return tracks;
}

// The report of a rubber band over every band of the whole demo genome, all tracks displayed.
void BM_RegionReportWholeGenome(benchmark::State& state) {
  const BenchMap& map = EnsureBenchMap(MapPreset::Demo);
  NullHost host;
  Viewer viewer(host, map.location);
  viewer.SetPanelClientSize(1900, 1000);
  viewer.OpenMap();
  for (const std::string& track : DemoTracks(map.location.programFolder))
    viewer.Tracks().Show(track);
  viewer.OnStartupTimer();
  const Point to{viewer.Map().Picture().Width() - 1, viewer.Map().Picture().Height()};
  for (auto _ : state) ListRegion(viewer, {0, 0}, to);
  const std::string& report = viewer.GeneList().Report();
  state.counters["report lines"] =
      static_cast<double>(std::count(report.begin(), report.end(), '\n'));
  state.counters["tracks"] = static_cast<double>(viewer.Tracks().Count());
}

// The yardstick of the report: reading the same track files twice.
void BM_ReadDemoTracksTwice(benchmark::State& state) {
  const BenchMap& map = EnsureBenchMap(MapPreset::Demo);
  const std::vector<std::string> tracks = DemoTracks(map.location.programFolder);
  int64_t bytes = 0;
  for (auto _ : state) {
    for (int pass = 0; pass < 2; ++pass) {
      for (const std::string& track : tracks) {
        LineStream reader(NativePath(map.location.programFolder + track),
                          LineStream::Reading::Detect);
        int64_t lines = 0;
        for (std::string_view line; reader.Next(line);) ++lines;
        benchmark::DoNotOptimize(lines);
        bytes += static_cast<int64_t>(reader.FileSize());
      }
    }
  }
  state.SetBytesProcessed(bytes);
}

// The same yardstick as the program reads text files elsewhere: each file loaded as a line list.
void BM_LoadDemoTracksTwiceAsLineLists(benchmark::State& state) {
  const BenchMap& map = EnsureBenchMap(MapPreset::Demo);
  const std::vector<std::string> tracks = DemoTracks(map.location.programFolder);
  for (auto _ : state) {
    for (int pass = 0; pass < 2; ++pass) {
      for (const std::string& track : tracks) {
        LineList lines;
        lines.LoadFromFile(NativePath(map.location.programFolder + track));
        benchmark::DoNotOptimize(lines.Count());
      }
    }
  }
}

BENCHMARK(BM_RegionReportWholeGenome)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDemoTracksTwice)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadDemoTracksTwiceAsLineLists)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace strandelia::bench
