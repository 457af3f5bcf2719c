// strandelia-demo-map OUT_DIR [--preset demo|draft|fragmented] [--seed N] [--dense-graph]
//   [--big-tracks] [--standard-files]
// Writes a synthetic program folder for trying and measuring the viewer.
#include <charconv>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "MapGenerator.h"
#include "StandardFiles.h"

namespace {

using strandelia::bench::MapOptions;

constexpr const char* kUsage =
    "usage: strandelia-demo-map OUT_DIR [--preset demo|draft|fragmented] [--seed N]\n"
    "                           [--dense-graph] [--big-tracks] [--standard-files]\n";

constexpr const char* kHelp =
    "\n"
    "Writes a map folder of a synthetic fungal genome into OUT_DIR, with tracks of every kind,\n"
    "for trying and measuring the viewer; or the files its genome project would have.\n"
    "\n"
    "  --preset NAME     demo: four chromosomes of 8-12 Mb with about 14,000 genes (the\n"
    "                    default); draft: 1,500 scaffolds, about 40 Mb, with about 100,000\n"
    "                    genes; fragmented: 20,000 scaffolds, about 70 Mb, with about 200,000\n"
    "                    genes\n"
    "  --seed N          the seed of the random genome (default 1)\n"
    "  --dense-graph     adds bench/dense.graph, one value per 10 nucleotides\n"
    "  --big-tracks      adds bench/reads.posn and bench/coverage.graph, ten million rows each\n"
    "  --standard-files  writes the genome's FASTA, GFF3, BED, bedGraph, bigWig, VCF and BLAST\n"
    "                    files instead of a map, for strandelia new-map and add-track\n"
    "  --help, -h        this text\n"
    "\n"
    "Prints the folder's full path on standard output. Exit status: 0 done; 1 the files cannot\n"
    "be written; 2 the arguments cannot be used.\n";

// Rejects an empty string, a sign, trailing characters such as "12x", and values too large for
// uint64_t.
std::optional<uint64_t> ParseSeed(std::string_view text) {
  uint64_t value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

// The output folder, the generator options, and whether to write standard files instead of a map.
struct CommandLine {
  std::filesystem::path folder;
  MapOptions options;
  bool standardFiles = false;
};

// Returns nothing after printing why the arguments cannot be used.
std::optional<CommandLine> ParseCommandLine(int argc, char** argv) {
  CommandLine line;
  bool haveFolder = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // A --preset or --seed given last has no value. It falls through to the final branch and is
    // reported as unexpected.
    const bool hasValue = i + 1 < argc;
    if (argument == "--preset" && hasValue) {
      const auto preset = strandelia::bench::PresetNamed(argv[++i]);
      if (!preset) {
        std::cerr << "strandelia-demo-map: unknown preset: " << argv[i] << '\n';
        return std::nullopt;
      }
      line.options.preset = *preset;
    } else if (argument == "--seed" && hasValue) {
      const auto seed = ParseSeed(argv[++i]);
      if (!seed) {
        std::cerr << "strandelia-demo-map: the seed must be a whole number: " << argv[i] << '\n';
        return std::nullopt;
      }
      line.options.seed = *seed;
    } else if (argument == "--dense-graph") {
      line.options.denseGraph = true;
    } else if (argument == "--standard-files") {
      line.standardFiles = true;
    } else if (argument == "--big-tracks") {
      line.options.bigTracks = true;
    } else if (!argument.starts_with("-") && !haveFolder) {
      line.folder = argument;
      haveFolder = true;
    } else {
      std::cerr << "strandelia-demo-map: unexpected argument: " << argument << '\n';
      return std::nullopt;
    }
  }
  if (!haveFolder) {
    std::cerr << "strandelia-demo-map: no output folder given\n";
    return std::nullopt;
  }
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  // Help is checked before parsing, so --help or -h anywhere wins, even beside bad arguments.
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help" || argument == "-h") {
      std::cout << kUsage << kHelp;
      return 0;
    }
  }
  const auto line = ParseCommandLine(argc, argv);
  if (!line) {
    std::cerr << kUsage;
    // Exit status 2 matches the help text for arguments that cannot be used.
    return 2;
  }
  try {
    // This path uses only the preset and the seed. The dense-graph and big-track flags are
    // ignored, and the function returns here with its own path printed.
    if (line->standardFiles) {
      strandelia::bench::FileTally tally;
      strandelia::bench::WriteStandardFiles(strandelia::bench::BuildPresetGenome(line->options),
                                            line->folder, line->options.seed, tally);
      // Counts go to standard error; the MB figure is truncated by integer division.
      std::cerr << tally.files << " standard files, " << tally.bytes / 1'000'000 << " MB\n";
      std::cout << std::filesystem::absolute(line->folder).lexically_normal().string() << '\n';
      return 0;
    }
    const auto summary = strandelia::bench::GenerateMap(line->folder, line->options);
    std::cerr << summary.chromosomeCount << " sequences, " << summary.genomeLength << " nt, "
              << summary.geneCount << " genes; " << summary.fileCount << " files, "
              << summary.byteCount / 1'000'000 << " MB\n";
  } catch (const std::exception& error) {
    std::cerr << "strandelia-demo-map: " << error.what() << '\n';
    // Any failure while writing becomes exit status 1, as the help text says.
    return 1;
  }
  // Only the folder goes to standard output, so that scripts can capture it.
  std::cout << std::filesystem::absolute(line->folder).lexically_normal().string() << '\n';
  return 0;
}
