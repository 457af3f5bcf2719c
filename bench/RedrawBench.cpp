#include <benchmark/benchmark.h>

#include <exception>
#include <string>

#include "BenchMaps.h"
#include "NullHost.h"

namespace strandelia::bench {
namespace {

void Describe(benchmark::State& state, const BenchMap& map, const MapPicture& picture) {
  state.SetLabel(map.description + ", map " + std::to_string(picture.Width()) + "x" +
                 std::to_string(picture.Height()));
}

// RedrawMap with no track displayed: clearing the bitmap, the chromosome bands and the
// separators.
void BM_RedrawBandsOnly(benchmark::State& state, MapPreset preset) {
  const BenchMap& map = EnsureBenchMap(preset);
  NullHost host;
  Viewer viewer(host, map.location);
  if (!StartWindow(state, viewer, host)) return;
  for (auto _ : state) {
    viewer.RedrawMap();
    benchmark::DoNotOptimize(&viewer.Map().Picture());
    benchmark::ClobberMemory();
  }
  Describe(state, map, viewer.Map().Picture());
}

// What a resize of the map panel costs without tracks: sizing, redrawing and putting the
// picture on screen.
void BM_ResizeBandsOnly(benchmark::State& state, MapPreset preset) {
  const BenchMap& map = EnsureBenchMap(preset);
  NullHost host;
  Viewer viewer(host, map.location);
  if (!StartWindow(state, viewer, host)) return;
  for (auto _ : state) {
    viewer.OnPanelResized();
    benchmark::DoNotOptimize(&viewer.Picture());
    benchmark::ClobberMemory();
  }
  Describe(state, map, viewer.Map().Picture());
}

BENCHMARK_CAPTURE(BM_RedrawBandsOnly, demo, MapPreset::Demo)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RedrawBandsOnly, draft, MapPreset::Draft)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ResizeBandsOnly, demo, MapPreset::Demo)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ResizeBandsOnly, draft, MapPreset::Draft)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace strandelia::bench
