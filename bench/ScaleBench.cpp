// The scale goals, each measured against a yardstick taken in the same run: a ten-million-row
// track shown first and redrawn, the 20,000-scaffold and 1,500-scaffold assemblies started and
// shown, and a region report over a whole chromosome of that track.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchMaps.h"
#include "BigTrackGenerator.h"
#include "Floors.h"
#include "NullHost.h"
#include "catalogue/TrackMenus.h"
#include "map/MapViewport.h"
#include "system/FileIo.h"

namespace strandelia::bench {
namespace {

struct BigTrack {
  const char* path;
};
const BigTrack kReads{"bench\\reads.posn"};
const BigTrack kCoverage{"bench\\coverage.graph"};

std::string FullPath(const BenchMap& map, const std::string& track) {
  return NativePath(map.location.programFolder + track);
}

// The window at 1,900 x 1,000 on a map, started, and the rows on screen as a person sees them.
class BenchWindow {
 public:
  BenchWindow(const BenchMap& map, const std::vector<std::string>& tracks)
      : viewer(host, map.location) {
    viewer.SetPanelClientSize(1900, 1000);
    viewer.OpenMap();
    for (const std::string& track : tracks) viewer.Tracks().Show(track);
    viewer.OnStartupTimer();
    Show();
  }

  // Renders what the panel shows after a change.
  void Show() {
    view.Show(viewer.Picture(), -viewer.Map().ImageRect().top, viewer.Map().PanelHeight());
  }
  // Whether the map drew as it should; reports why not to the benchmark.
  bool Ready(benchmark::State& state) const {
    if (host.BoxCount() > 0) {
      state.SkipWithError(host.LastBox().c_str());
      return false;
    }
    if (viewer.DiagnosticLines().Count() > 0) {
      state.SkipWithError("rows with unknown chromosome ids");
      return false;
    }
    return true;
  }

  NullHost host;
  Viewer viewer;
  MapViewport view;
};

// CPU seconds of one first show of the displayed tracks: the file read, parsed and drawn.
double FirstShow(BenchWindow& window) {
  window.viewer.ForgetParsedTracks();
  const double start = CpuSeconds();
  window.viewer.OnPanelResized();
  window.Show();
  return CpuSeconds() - start;
}

// The middle one of some ratios.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

void BM_FirstShow(benchmark::State& state, BigTrack track) {
  const BenchMap& map = EnsureBenchMap(MapPreset::Demo, true);
  const std::string file = FullPath(map, track.path);
  BenchWindow window(map, {});
  window.viewer.Tracks().Show(track.path);
  // The machine's load changes: each show is set against a line count taken just before it.
  std::vector<double> speeds;
  int64_t peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    window.viewer.ForgetParsedTracks();
    const double floor = LineCountSeconds(file);
    const PeakMemory memory;
    state.ResumeTiming();
    const double start = CpuSeconds();
    window.viewer.OnPanelResized();
    window.Show();
    speeds.push_back(floor / (CpuSeconds() - start));
    peak = std::max(peak, memory.Bytes());
  }
  if (!window.Ready(state)) return;
  // At least a quarter is the goal.
  state.counters["speed_of_wc_l"] = Median(speeds);
  state.counters["peak_bytes_per_row"] = static_cast<double>(peak) / kBigTrackRows;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(IdentityOf(FullPath(map, track.path))->size));
}

enum class Change { Resize, Zoom, Exaggerate };

struct Zoom {
  int32_t first;
  int32_t last;  // 0: the whole genome
};

// A redraw of the map with the big track parsed, as a person causes it, and the rows on screen
// rendered; counted as a part of the first show, at most a twentieth being the goal.
void BM_Redraw(benchmark::State& state, BigTrack track, Zoom zoom, Change change) {
  const BenchMap& map = EnsureBenchMap(MapPreset::Demo, true);
  BenchWindow window(map, {track.path});
  Viewer& viewer = window.viewer;
  if (zoom.last > 0) viewer.ZoomTo(zoom.first, zoom.last);
  const double firstShow = FirstShow(window);
  double total = 0;
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    const double start = CpuSeconds();
    switch (change) {
      case Change::Resize:
        viewer.SetPanelClientSize(flip ? 1901 : 1900, 1000);
        viewer.OnPanelResized();
        break;
      case Change::Zoom: {
        const int32_t last = zoom.last > 0 ? zoom.last : viewer.Data().RangeEnd();
        viewer.ZoomTo(flip ? zoom.first + 1000 : zoom.first, last);
        break;
      }
      case Change::Exaggerate:
        viewer.MenuBar().Find("File")->Find("exagerate")->checked = flip;
        viewer.OnWidenToggled();
        break;
    }
    window.Show();
    total += CpuSeconds() - start;
  }
  if (!window.Ready(state)) return;
  state.counters["part_of_first_show"] =
      total / static_cast<double>(state.iterations()) / firstShow;
  state.counters["first_show_ms"] = firstShow * 1000;
}

const Zoom kWholeGenome{1, 0};
const Zoom kOneMegabase{4'000'001, 5'000'000};
const Zoom kTenKilobases{4'000'001, 4'010'000};

#define REDRAWS(name, track)                                                                      \
  BENCHMARK_CAPTURE(BM_FirstShow, name, track)->Unit(benchmark::kMillisecond)->Iterations(5);     \
  BENCHMARK_CAPTURE(BM_Redraw, name##_resize_genome, track, kWholeGenome, Change::Resize)         \
      ->Unit(benchmark::kMillisecond);                                                            \
  BENCHMARK_CAPTURE(BM_Redraw, name##_resize_1mb, track, kOneMegabase, Change::Resize)            \
      ->Unit(benchmark::kMillisecond);                                                            \
  BENCHMARK_CAPTURE(BM_Redraw, name##_resize_10kb, track, kTenKilobases, Change::Resize)          \
      ->Unit(benchmark::kMillisecond);                                                            \
  BENCHMARK_CAPTURE(BM_Redraw, name##_zoom_genome, track, kWholeGenome, Change::Zoom)             \
      ->Unit(benchmark::kMillisecond);                                                            \
  BENCHMARK_CAPTURE(BM_Redraw, name##_zoom_10kb, track, kTenKilobases, Change::Zoom)              \
      ->Unit(benchmark::kMillisecond);                                                            \
  BENCHMARK_CAPTURE(BM_Redraw, name##_exaggerate_genome, track, kWholeGenome, Change::Exaggerate) \
      ->Unit(benchmark::kMillisecond)

REDRAWS(reads, kReads);
REDRAWS(coverage, kCoverage);

// A zoom's redraw with the big track spread into lanes, set against the same redraw with it
// collapsed, taken in turns so that both meet the same load: at most 2 is the goal. Putting the
// map on screen is counted apart: it costs what the rows of pixels in view cost, and a spread
// map fills the screen where the collapsed one is a strip.
void BM_SpreadRedraw(benchmark::State& state, Zoom zoom, TrackMode mode) {
  const BenchMap& map = EnsureBenchMap(MapPreset::Demo, true);
  BenchWindow window(map, {kReads.path});
  Viewer& viewer = window.viewer;
  const int32_t last = zoom.last > 0 ? zoom.last : viewer.Data().RangeEnd();
  viewer.ZoomTo(zoom.first, last);
  FirstShow(window);
  double spread = 0;
  double collapsed = 0;
  double spreadShown = 0;
  double collapsedShown = 0;
  int spreadHeight = 0;
  bool flip = false;
  for (auto _ : state) {
    // Every zoom goes somewhere new, so that lanes are packed anew and nothing is left undrawn.
    flip = !flip;
    for (const TrackMode shown : {mode, TrackMode::Collapsed}) {
      viewer.Tracks().SetMode(0, shown);
      const int32_t first = zoom.first + (flip ? 1000 : 0) + (shown == mode ? 0 : 2000);
      const int redraws = viewer.RedrawCount();
      const double start = CpuSeconds();
      viewer.ZoomTo(first, last);
      const double drawn = CpuSeconds();
      if (viewer.RedrawCount() == redraws) {
        state.SkipWithError("a zoom that drew nothing");
        return;
      }
      window.Show();
      const double end = CpuSeconds();
      (shown == mode ? spread : collapsed) += drawn - start;
      (shown == mode ? spreadShown : collapsedShown) += end - drawn;
      if (shown == mode) spreadHeight = viewer.Picture().Height();
    }
  }
  if (!window.Ready(state)) return;
  const double iterations = static_cast<double>(state.iterations());
  state.counters["redraw_spread_over_collapsed"] = spread / collapsed;
  // From the zoom to the pixels on screen, which a spread map has more of at a gene's zoom.
  state.counters["on_screen_spread_over_collapsed"] =
      (spread + spreadShown) / (collapsed + collapsedShown);
  state.counters["redraw_spread_ms"] = spread * 1000 / iterations;
  state.counters["redraw_collapsed_ms"] = collapsed * 1000 / iterations;
  state.counters["shown_spread_ms"] = spreadShown * 1000 / iterations;
  state.counters["shown_collapsed_ms"] = collapsedShown * 1000 / iterations;
  state.counters["spread_map_height"] = spreadHeight;
}

BENCHMARK_CAPTURE(BM_SpreadRedraw, expanded_genome, kWholeGenome, TrackMode::Expanded)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SpreadRedraw, expanded_1mb, kOneMegabase, TrackMode::Expanded)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SpreadRedraw, expanded_10kb, kTenKilobases, TrackMode::Expanded)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SpreadRedraw, squished_10kb, kTenKilobases, TrackMode::Squished)
    ->Unit(benchmark::kMillisecond);

// Ten tracks of the fragmented assembly: the generator's eight, the dense graph and the gene
// positions once more under another name.
std::vector<std::string> TenTracks(const BenchMap& map) {
  const std::string copy = map.location.programFolder + "bench/genes_again.posn";
  if (!std::filesystem::exists(copy)) {
    std::filesystem::copy_file(map.location.programFolder + "genes/genes.posn", copy);
  }
  return {"genes\\genes.posn",
          "genes\\expression\\heat_shock.expr",
          "genes\\expression\\nitrogen_starvation.expr",
          "homology\\swissprot_blastx.blast",
          "homology\\fungi\\yeast_blastp.blast",
          "variation\\snp_density.freq",
          "composition\\gc_1kb.graph",
          "composition\\at_rich_regions.posn",
          "bench\\dense.graph",
          "bench\\genes_again.posn"};
}

// From the start of the program to the first map on screen, written as the view's picture.
void BM_StartToFirstView(benchmark::State& state, MapPreset preset, bool tenTracks) {
  const BenchMap& map = EnsureBenchMap(preset);
  const std::vector<std::string> tracks = tenTracks ? TenTracks(map) : std::vector<std::string>{};
  const std::string picture = std::filesystem::temp_directory_path() / "strandelia-view.bmp";
  int64_t peak = 0;
  int64_t height = 0;
  for (auto _ : state) {
    const PeakMemory memory;
    BenchWindow window(map, tracks);
    SaveBmp(window.viewer.Picture(), 0, 0, window.viewer.Picture().Width(), 1000, picture);
    peak = std::max(peak, memory.Bytes());
    height = window.viewer.Picture().Height();
    state.PauseTiming();
    if (!window.Ready(state)) return;
    state.ResumeTiming();
  }
  state.counters["peak_MB"] = static_cast<double>(peak) / 1e6;
  state.counters["map_height"] = static_cast<double>(height);
  state.SetLabel(map.description + (tenTracks ? ", 10 tracks" : ""));
}

BENCHMARK_CAPTURE(BM_StartToFirstView, fragmented_10_tracks, MapPreset::Fragmented, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_StartToFirstView, draft, MapPreset::Draft, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Scrolling the fragmented assembly with ten tracks to its last scaffold and reading the
// pointer there.
void BM_ScrollToLastScaffold(benchmark::State& state) {
  const BenchMap& map = EnsureBenchMap(MapPreset::Fragmented);
  BenchWindow window(map, TenTracks(map));
  Viewer& viewer = window.viewer;
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    viewer.ScrollTo(flip ? viewer.Map().ScrollBar().max : 0);
    window.Show();
    const int y = viewer.Picture().Height() - 40 + (flip ? 5 : 6);
    viewer.OnPointerMove(ShiftState{}, 3, y);
  }
  if (!window.Ready(state)) return;
  state.SetLabel(viewer.Controls().StatusLine().text.substr(0, 60));
}

BENCHMARK(BM_ScrollToLastScaffold)->Unit(benchmark::kMillisecond);

// The report of a rubber band over the whole first chromosome with the big posn track shown,
// against a copy of the track's file to /dev/null.
void BM_RegionReportWholeChromosome(benchmark::State& state) {
  const BenchMap& map = EnsureBenchMap(MapPreset::Demo, true);
  BenchWindow window(map, {kReads.path});
  Viewer& viewer = window.viewer;
  const Point from{0, 25};
  const Point to{viewer.Picture().Width() - 1, 35};
  const double floor = CopySeconds(FullPath(map, kReads.path));
  double total = 0;
  for (auto _ : state) {
    const double start = CpuSeconds();
    ListRegion(viewer, from, to);
    total += CpuSeconds() - start;
  }
  state.counters["times_cat"] = total / static_cast<double>(state.iterations()) / floor;
  state.counters["report_MB"] = static_cast<double>(viewer.GeneList().Report().size()) / 1e6;
}

BENCHMARK(BM_RegionReportWholeChromosome)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace strandelia::bench
