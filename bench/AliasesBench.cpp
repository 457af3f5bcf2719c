// A map whose _data/aliases holds a million lines: the start does not read them, and the first
// name that needs them (a locus typed by an accession) reads them all.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>

#include "Floors.h"
#include "NullHost.h"
#include "TextFileWriter.h"
#include "viewer/Viewer.h"

namespace strandelia::bench {
namespace {

namespace fs = std::filesystem;

constexpr int kScaffolds = 20000;
constexpr int kAliasLines = 1000000;

// Made once per process: 20,000 scaffolds of 100 kb, a line of aliases for each of them fifty
// times over, each line an accession and a contig name of its own.
const ProgramLocation& AliasMap() {
  static const ProgramLocation location = [] {
    const fs::path folder = fs::temp_directory_path() / "strandelia-bench-aliases";
    fs::create_directories(folder / "_data");
    {
      TextFileWriter table(folder / "_data" / "chromosomes");
      for (int i = 0; i < kScaffolds; ++i) {
        table.Text("scaffold_").Integer(i).Text("=100000\r\n");
      }
      table.Close();
    }
    {
      TextFileWriter aliases(folder / "_data" / "aliases");
      for (int i = 0; i < kAliasLines; ++i) {
        aliases.Text("scaffold_").Integer(i % kScaffolds).Text("\tNC_").Integer(i);
        aliases.Text(".1\tcontig").Integer(i).Text("\r\n");
      }
      aliases.Close();
    }
    TextFileWriter(folder / "_data" / "colors").Close();
    const std::string root = folder.string() + "/";
    return ProgramLocation{root + "aliases.exe", root};
  }();
  return location;
}

void BM_StartWithAMillionAliasLines(benchmark::State& state) {
  const ProgramLocation& location = AliasMap();
  NullHost host;
  for (auto _ : state) {
    auto viewer = std::make_unique<Viewer>(host, location);
    viewer->OpenMap();
    state.PauseTiming();
    viewer.reset();
    state.ResumeTiming();
  }
  if (host.BoxCount() > 0) state.SkipWithError(host.LastBox().c_str());
}
BENCHMARK(BM_StartWithAMillionAliasLines)->Unit(benchmark::kMillisecond);

// The locus box's first accession: two million aliases read and indexed, and the scaffold found.
void BM_FirstAliasWithAMillionAliasLines(benchmark::State& state) {
  const ProgramLocation& location = AliasMap();
  NullHost host;
  int64_t peak = 0;
  std::string found;
  for (auto _ : state) {
    state.PauseTiming();
    auto viewer = std::make_unique<Viewer>(host, location);
    viewer->OpenMap();
    viewer->OnStartupTimer();
    state.ResumeTiming();
    {
      const PeakMemory memory;
      viewer->Run([&] { viewer->GoTo("NC_777777.1"); });
      peak = std::max(peak, memory.Bytes());
    }
    state.PauseTiming();
    found = viewer->Controls().StatusLine().text;
    viewer.reset();
    state.ResumeTiming();
  }
  if (found.find("scaffold_17777:") != 0) state.SkipWithError(("goto found " + found).c_str());
  if (host.BoxCount() > 0) state.SkipWithError(host.LastBox().c_str());
  state.counters["peak_MB"] = static_cast<double>(peak) / 1e6;
}
BENCHMARK(BM_FirstAliasWithAMillionAliasLines)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace strandelia::bench
