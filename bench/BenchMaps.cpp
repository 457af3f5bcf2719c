/*
 * Builds the synthetic program folders the benchmarks run on, keeps each one for the whole
 * process, and offers helpers to start a viewer window and make a drag. EnsureBenchMap caches one
 * BenchMap per (preset, bigTracks) pair and calls MakeBenchMap on a miss. MakeBenchMap reuses a
 * folder under the temp directory when its stamp file matches the current generator version,
 * preset, seed and big-track flag. Otherwise it deletes the folder, regenerates it with
 * GenerateMap and writes the stamp last. The stamp also stores the summary counts, so a reused
 * folder needs no scan.
 */
#include "BenchMaps.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "catalogue/TrackMenus.h"

namespace strandelia::bench {
namespace {

namespace fs = std::filesystem;

// Raise when the generator's output changes, so that stale folders are made again.
constexpr int kGeneratorVersion = 3;
// The seed of every bench map; it is part of the stamp header, so changing it makes the folders
// again.
constexpr uint64_t kSeed = 1;

// Written last; a folder without it was left half-made. The leading "." keeps it out of the
// track menus.
constexpr const char* kStampName = ".strandelia-bench";

// Gives, for example, "generator 3 preset <name> seed 1 dense big". "dense" is always present
// because MakeBenchMap always asks for the dense graph.
std::string StampHeader(MapPreset preset, bool bigTracks) {
  return "generator " + std::to_string(kGeneratorVersion) + " preset " +
         std::string(PresetName(preset)) + " seed " + std::to_string(kSeed) + " dense" +
         (bigTracks ? " big" : "");
}

// Returns false when the file is missing, its header differs, or the five counts cannot be parsed.
// A partly filled summary left by a failure is replaced by GenerateMap's result.
bool ReadStamp(const fs::path& file, MapPreset preset, bool bigTracks, MapSummary& summary) {
  std::ifstream in(file);
  std::string header;
  if (!std::getline(in, header) || header != StampHeader(preset, bigTracks)) return false;
  return static_cast<bool>(in >> summary.chromosomeCount >> summary.geneCount >>
                           summary.genomeLength >> summary.fileCount >> summary.byteCount);
}

void WriteStamp(const fs::path& file, MapPreset preset, bool bigTracks, const MapSummary& summary) {
  std::ofstream out(file);
  out << StampHeader(preset, bigTracks) << '\n'
      << summary.chromosomeCount << ' ' << summary.geneCount << ' ' << summary.genomeLength << ' '
      << summary.fileCount << ' ' << summary.byteCount << '\n';
  // A failed open or write leaves the stream failed, so either one throws here.
  if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}

// Groups the digits of a non-negative value: 13699 has five digits, so a comma goes before index
// 2, giving "13,699".
std::string WithThousands(int64_t value) {
  const std::string digits = std::to_string(value);
  std::string text;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

BenchMap MakeBenchMap(MapPreset preset, bool bigTracks) {
  const fs::path folder =
      fs::temp_directory_path() /
      ("strandelia-bench-" + std::string(PresetName(preset)) + (bigTracks ? "-big" : ""));
  const fs::path stamp = folder / kStampName;
  BenchMap map;
  if (!ReadStamp(stamp, preset, bigTracks, map.summary)) {
    // Clears a half-made or stale folder, so generation starts from nothing.
    fs::remove_all(folder);
    map.summary = GenerateMap(folder, MapOptions{preset, kSeed, true, bigTracks});
    WriteStamp(stamp, preset, bigTracks, map.summary);
  }
  std::string programFolder = folder.string();
  // ProgramLocation paths are built by appending strings, so the folder needs its trailing
  // separator.
  if (!programFolder.ends_with('/')) programFolder += '/';
  map.location = ProgramLocation{programFolder + "Strandelia.exe", programFolder};
  map.description = WithThousands(map.summary.chromosomeCount) + " sequences, " +
                    WithThousands(map.summary.geneCount) + " genes";
  return map;
}

}  // namespace

// The nodes of a std::map do not move, so references already returned stay valid when other
// presets are added.
const BenchMap& EnsureBenchMap(MapPreset preset, bool bigTracks) {
  static std::map<std::pair<MapPreset, bool>, BenchMap> maps;
  const auto key = std::make_pair(preset, bigTracks);
  auto found = maps.find(key);
  if (found == maps.end()) found = maps.emplace(key, MakeBenchMap(preset, bigTracks)).first;
  return found->second;
}

// SetSavingRows comes before the tracks are shown, so it applies when they load. A thrown error or
// any message box raised on the host skips the benchmark.
bool StartWindow(benchmark::State& state, Viewer& viewer, const NullHost& host,
                 const std::vector<std::string>& tracks, bool savedRows) {
  try {
    viewer.SetPanelClientSize(1900, 1000);
    viewer.OpenMap();
    viewer.SetSavingRows(savedRows);
    for (const std::string& track : tracks) viewer.Tracks().Show(track);
    viewer.OnStartupTimer();
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
    return false;
  }
  if (host.BoxCount() > 0) {
    state.SkipWithError(host.LastBox().c_str());
    return false;
  }
  return true;
}

void ListRegion(Viewer& viewer, Point from, Point to) {
  ShiftState held;
  held.left = true;
  viewer.OnPointerDown(MouseButton::Left, held, from.x, from.y);
  viewer.OnPointerMove(held, to.x, to.y);
  // The release carries an empty ShiftState because the button is no longer held.
  viewer.OnPointerUp(MouseButton::Left, ShiftState{}, to.x, to.y);
}

}  // namespace strandelia::bench
