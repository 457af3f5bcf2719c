/*
 * Times how the demo map handles its track files. Each case opens the map with its tracks shown.
 * It then times either a first show, with parsed data dropped so the file is read again, or a
 * plain redraw rendered into a 1000-row view. Throughput comes from each file's size and data-row
 * count, measured outside the timed loop. The macro registers both cases per track, and one extra
 * case redraws five tracks together.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "BenchMaps.h"
#include "NullHost.h"
#include "catalogue/TrackMenus.h"
#include "system/FileIo.h"
#include "system/LineStream.h"

namespace strandelia::bench {
namespace {

struct TrackCase {
  const char* path;
  TrackKind kind;
};

const TrackCase kPosn{"genes\\genes.posn", TrackKind::Posn};
const TrackCase kBlast{"homology\\swissprot_blastx.blast", TrackKind::Blast};
const TrackCase kFreq{"variation\\snp_density.freq", TrackKind::Freq};
const TrackCase kExpr{"genes\\expression\\heat_shock.expr", TrackKind::Expr};
const TrackCase kGraph{"composition\\gc_1kb.graph", TrackKind::Graph};
const TrackCase kDense{"bench\\dense.graph", TrackKind::Graph};

// What a set of track files holds, for throughput counters.
struct TrackSize {
  int64_t bytes = 0;
  int64_t rows = 0;
};

// Rows are the non-empty lines that do not start with '#', so header and comment lines add bytes
// but no rows.
TrackSize SizeOf(const std::string& path) {
  LineStream lines(path, LineStream::Reading::Detect);
  TrackSize size{static_cast<int64_t>(lines.FileSize()), 0};
  for (std::string_view line; lines.Next(line);) {
    if (!line.empty() && line[0] != '#') ++size.rows;
  }
  return size;
}

std::string FullPath(const Viewer& viewer, const TrackCase& track) {
  return NativePath(viewer.Data().Folders().root + track.path);
}

// The demo map started at the benchmark panel size, whole genome in view, with the tracks
// displayed and the first map drawn; false after reporting why it could not be.
bool OpenMap(benchmark::State& state, Viewer& viewer, const NullHost& host,
             const std::vector<TrackCase>& tracks) {
  std::vector<std::string> paths;
  for (const TrackCase& track : tracks) paths.push_back(track.path);
  if (!StartWindow(state, viewer, host, paths)) return false;
  // At zero nucleotides per pixel no row would be placed, so the timings would measure nothing;
  // the case stops here.
  if (viewer.Map().NtPerPixel() == 0) {
    state.SkipWithError("scale 0: no row would be placed");
    return false;
  }
  if (viewer.DiagnosticLines().Count() > 0) {
    state.SkipWithError("rows with unknown chromosome ids");
    return false;
  }
  return true;
}

void SetThroughput(benchmark::State& state, const TrackSize& size) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * size.bytes);
  // kIsIterationInvariantRate multiplies the row count by the iterations and divides by the time,
  // giving rows per second.
  state.counters["rows"] = benchmark::Counter(static_cast<double>(size.rows),
                                              benchmark::Counter::kIsIterationInvariantRate);
  state.SetLabel(std::to_string(size.rows) + " rows, " + std::to_string(size.bytes) + " bytes");
}

// The first show of a track: its file read and parsed, then drawn.
void BM_FirstShow(benchmark::State& state, TrackCase track) {
  const BenchMap& map = EnsureBenchMap(MapPreset::Demo);
  NullHost host;
  Viewer viewer(host, map.location);
  if (!OpenMap(state, viewer, host, {track})) return;
  for (auto _ : state) {
    // Dropping the parsed data each time makes RedrawMap read and parse the file again, so every
    // iteration is a first show.
    viewer.ForgetParsedTracks();
    viewer.RedrawMap();
    benchmark::ClobberMemory();
  }
  SetThroughput(state, SizeOf(FullPath(viewer, track)));
}

// A whole RedrawMap with the tracks displayed and parsed: bands, every track, separators.
void BM_RedrawWithTracks(benchmark::State& state, std::vector<TrackCase> tracks) {
  const BenchMap& map = EnsureBenchMap(MapPreset::Demo);
  NullHost host;
  Viewer viewer(host, map.location);
  if (!OpenMap(state, viewer, host, tracks)) return;
  TrackSize total;
  for (const TrackCase& track : tracks) {
    const TrackSize size = SizeOf(FullPath(viewer, track));
    total.bytes += size.bytes;
    total.rows += size.rows;
  }
  Bitmap view;
  // The view is as wide as the map picture and 1000 rows high; rendering into it counts the cost
  // of putting rows on screen.
  view.SetSize(viewer.Map().Picture().Width(), 1000);
  for (auto _ : state) {
    viewer.RedrawMap();
    viewer.Map().Picture().Render(0, 0, view);
    // DoNotOptimize and ClobberMemory keep the render from being dropped as unused.
    benchmark::DoNotOptimize(view.Data());
    benchmark::ClobberMemory();
  }
  // Any message box raised during the loop fails the case with the last box's text.
  if (host.BoxCount() > 0) state.SkipWithError(host.LastBox().c_str());
  SetThroughput(state, total);
}

#define TRACK_BENCHMARKS(name, track)                                          \
  BENCHMARK_CAPTURE(BM_FirstShow, name, track)->Unit(benchmark::kMillisecond); \
  BENCHMARK_CAPTURE(BM_RedrawWithTracks, name, std::vector<TrackCase>{track})  \
      ->Unit(benchmark::kMillisecond)

TRACK_BENCHMARKS(posn, kPosn);
TRACK_BENCHMARKS(blast, kBlast);
TRACK_BENCHMARKS(freq, kFreq);
TRACK_BENCHMARKS(expr, kExpr);
TRACK_BENCHMARKS(graph, kGraph);
TRACK_BENCHMARKS(dense_graph, kDense);
// The five demo tracks together, without the dense graph, to time a redraw with all of them
// parsed.
BENCHMARK_CAPTURE(BM_RedrawWithTracks, all_five,
                  std::vector<TrackCase>{kPosn, kBlast, kFreq, kExpr, kGraph})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace strandelia::bench
