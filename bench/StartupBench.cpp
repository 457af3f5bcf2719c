#include <benchmark/benchmark.h>

#include <exception>
#include <memory>

#include "BenchMaps.h"
#include "NullHost.h"

namespace strandelia::bench {
namespace {

// The main window's creation as the program starts it: the constructor and OpenMap, which
// loads the genome and writes the statistics and the per-chromosome gene files.
void BM_Startup(benchmark::State& state, MapPreset preset) {
  const BenchMap& map = EnsureBenchMap(preset);
  NullHost host;
  for (auto _ : state) {
    try {
      auto viewer = std::make_unique<Viewer>(host, map.location);
      viewer->OpenMap();
      state.PauseTiming();
      // Shutdown writes the error log; that belongs to the exit, not to the start.
      viewer.reset();
      state.ResumeTiming();
    } catch (const std::exception& error) {
      state.SkipWithError(error.what());
      break;
    }
  }
  if (host.BoxCount() > 0 && !state.error_occurred()) state.SkipWithError(host.LastBox().c_str());
  state.SetLabel(map.description);
}

BENCHMARK_CAPTURE(BM_Startup, demo, MapPreset::Demo)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Startup, draft, MapPreset::Draft)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace strandelia::bench
