#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "BenchMaps.h"
#include "NullHost.h"
#include "catalogue/TrackMenus.h"
#include "text/FileIo.h"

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

TrackSize SizeOf(const TrackText& file) {
  TrackSize size{static_cast<int64_t>(file.Text().size()), 0};
  LineReader lines = file.Lines();
  for (std::string_view line; lines.Next(line);) {
    if (!line.empty() && line[0] != '#') ++size.rows;
  }
  return size;
}

std::string FullPath(const TForm1& form, const TrackCase& track) {
  return NativePath(form.fpath + track.path);
}

// The demo map started at the benchmark panel size, whole genome in view, with the tracks
// displayed and the first map drawn; false after reporting why it could not be.
bool OpenMap(benchmark::State& state, TForm1& form, const NullHost& host,
             const std::vector<TrackCase>& tracks) {
  std::vector<std::string> paths;
  for (const TrackCase& track : tracks) paths.push_back(track.path);
  if (!StartWindow(state, form, host, paths)) return false;
  if (form.fMap.fscale == 0) {
    state.SkipWithError("scale 0: no row would be placed");
    return false;
  }
  return true;
}

TrackCanvas CanvasOf(TForm1& form) {
  const MapView& map = form.fMap;
  return TrackCanvas{
      form.fMap.FBitMap,         map.fwntfirst, map.fwntlast, map.fscale, map.FCHEIGHT,
      form.fslDisplayed.Count(), false};
}

void DrawLoaded(TrackDrawer& drawer, TrackKind kind, const TrackCanvas& canvas,
                const TrackText& file) {
  switch (kind) {
    case TrackKind::Posn:
      return drawer.DrawPosnTrack(canvas, file, 0);
    case TrackKind::Blast:
      return drawer.DrawBlastTrack(canvas, file, 0);
    case TrackKind::Freq:
      return drawer.DrawFreqTrack(canvas, file, 0);
    case TrackKind::Expr:
      return drawer.DrawExprTrack(canvas, file, 0);
    case TrackKind::Graph:
      return drawer.DrawGraphTrack(canvas, file, 0);
  }
}

// A throughput that does not come from placed rows would measure the wrong thing: refuses a
// track that paints nothing on fresh bands or leaves rows in the diagnostic buffer.
bool CheckPlaced(benchmark::State& state, TForm1& form, const TrackCase& track,
                 const TrackText& file) {
  form.DrawChromosomes();
  const Bitmap before = form.fMap.FBitMap;
  const int diagnostics = form.fslStats.Count();
  DrawLoaded(form.fTrackDrawer, track.kind, CanvasOf(form), file);
  if (form.fslStats.Count() != diagnostics) {
    state.SkipWithError("rows with unknown chromosome ids");
    return false;
  }
  const Bitmap& after = form.fMap.FBitMap;
  const size_t pixels = static_cast<size_t>(after.Width()) * after.Height();
  if (std::equal(before.Data(), before.Data() + pixels, after.Data())) {
    state.SkipWithError("no row placed");
    return false;
  }
  return true;
}

void SetThroughput(benchmark::State& state, const TrackSize& size) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * size.bytes);
  state.counters["rows"] = benchmark::Counter(static_cast<double>(size.rows),
                                              benchmark::Counter::kIsIterationInvariantRate);
  state.SetLabel(std::to_string(size.rows) + " rows, " + std::to_string(size.bytes) + " bytes");
}

// One drawer over a file already in memory: splitting, number reading, id lookup and filling.
void BM_DrawLoadedTrack(benchmark::State& state, TrackCase track) {
  const BenchMap& map = EnsureBenchMap(MapPreset::Demo);
  NullHost host;
  TForm1 form(host, map.location);
  if (!OpenMap(state, form, host, {track})) return;
  const TrackText file(FullPath(form, track));
  if (!CheckPlaced(state, form, track, file)) return;
  const TrackCanvas canvas = CanvasOf(form);
  for (auto _ : state) {
    DrawLoaded(form.fTrackDrawer, track.kind, canvas, file);
    benchmark::DoNotOptimize(canvas.bitmap.Data());
    benchmark::ClobberMemory();
  }
  SetThroughput(state, SizeOf(file));
}

// The same drawer as a redraw calls it: finding the file, reading and decoding it, drawing.
void BM_DrawTrackFile(benchmark::State& state, TrackCase track) {
  const BenchMap& map = EnsureBenchMap(MapPreset::Demo);
  NullHost host;
  TForm1 form(host, map.location);
  if (!OpenMap(state, form, host, {track})) return;
  const std::string path = FullPath(form, track);
  const TrackText file(path);
  if (!CheckPlaced(state, form, track, file)) return;
  const TrackCanvas canvas = CanvasOf(form);
  for (auto _ : state) {
    form.fTrackDrawer.DrawTrack(track.kind, canvas, path, 0, form.ApplicationTitle());
    benchmark::DoNotOptimize(canvas.bitmap.Data());
    benchmark::ClobberMemory();
  }
  SetThroughput(state, SizeOf(file));
}

// Reading and decoding alone, the part of the above that is not drawing.
void BM_LoadTrackText(benchmark::State& state, TrackCase track) {
  const BenchMap& map = EnsureBenchMap(MapPreset::Demo);
  NullHost host;
  TForm1 form(host, map.location);
  if (!OpenMap(state, form, host, {track})) return;
  const std::string path = FullPath(form, track);
  for (auto _ : state) {
    const TrackText file(path);
    benchmark::DoNotOptimize(file.Text().data());
  }
  SetThroughput(state, SizeOf(TrackText(path)));
}

// A whole RedrawMap with the tracks displayed: bands, every track read and drawn, separators.
void BM_RedrawWithTracks(benchmark::State& state, std::vector<TrackCase> tracks) {
  const BenchMap& map = EnsureBenchMap(MapPreset::Demo);
  NullHost host;
  TForm1 form(host, map.location);
  if (!OpenMap(state, form, host, tracks)) return;
  TrackSize total;
  for (const TrackCase& track : tracks) {
    const TrackSize size = SizeOf(TrackText(FullPath(form, track)));
    total.bytes += size.bytes;
    total.rows += size.rows;
  }
  for (auto _ : state) {
    form.RedrawMap();
    benchmark::DoNotOptimize(form.fMap.FBitMap.Data());
    benchmark::ClobberMemory();
  }
  if (host.BoxCount() > 0) state.SkipWithError(host.LastBox().c_str());
  SetThroughput(state, total);
}

#define TRACK_BENCHMARKS(name, track)                                                \
  BENCHMARK_CAPTURE(BM_DrawLoadedTrack, name, track)->Unit(benchmark::kMillisecond); \
  BENCHMARK_CAPTURE(BM_DrawTrackFile, name, track)->Unit(benchmark::kMillisecond);   \
  BENCHMARK_CAPTURE(BM_LoadTrackText, name, track)->Unit(benchmark::kMillisecond);   \
  BENCHMARK_CAPTURE(BM_RedrawWithTracks, name, std::vector<TrackCase>{track})        \
      ->Unit(benchmark::kMillisecond)

TRACK_BENCHMARKS(posn, kPosn);
TRACK_BENCHMARKS(blast, kBlast);
TRACK_BENCHMARKS(freq, kFreq);
TRACK_BENCHMARKS(expr, kExpr);
TRACK_BENCHMARKS(graph, kGraph);
TRACK_BENCHMARKS(dense_graph, kDense);
BENCHMARK_CAPTURE(BM_RedrawWithTracks, all_five,
                  std::vector<TrackCase>{kPosn, kBlast, kFreq, kExpr, kGraph})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace strandelia::bench
