// An annotation (GFF3, GTF or BED, chosen by the first byte) through add-track, and the same text
// as new-map's --genes. Whatever the text holds, each command either fails cleanly or writes rows
// on the map's chromosomes: add-track one for every BED line there, and for GFF3 and GTF no more
// rows than feature lines; new-map one gene line for each of its genes, and a genes track of
// their models. Every model lies within its row: exons ascending and apart, the coding part
// inside.
#include "ImportFuzzSupport.h"
#include "base/Fields.h"

using namespace strandelia;
using namespace strandelia::fuzz;

namespace {

struct Format {
  const char* fileName;
  bool bed;
  bool gff3;
};

constexpr Format kFormats[] = {
    {"features.gff3", false, true}, {"features.gtf", false, false}, {"features.bed", true, false}};

// The genome of the map new-map makes, the lengths of MapLengths; written once.
const std::string& GenomeFile() {
  static const std::string path = [] {
    std::string text;
    for (const auto& [id, length] : MapLengths()) {
      text += ">" + id + " fuzz genome\n";
      for (int64_t at = 0; at < length; at += 60) {
        text.append(static_cast<size_t>(std::min<int64_t>(60, length - at)), 'A').append("\n");
      }
    }
    const std::string genome = InputPath("genome.fa");
    WriteFile(genome, text);
    return genome;
  }();
  return path;
}

// "start-end" within low..high.
bool ReadSpan(std::string_view text, int64_t low, int64_t high, int64_t& start, int64_t& end) {
  const size_t dash = text.find('-');
  return dash != std::string_view::npos && ReadPosition(text.substr(0, dash), start) &&
         ReadPosition(text.substr(dash + 1), end) && low <= start && start <= end && end <= high;
}

// Checks the exons and coding columns of every row, where the column line names them. In an expr
// track the last field is the colour, whatever column a shorter row puts it under.
void CheckModels(std::string_view track) {
  std::vector<std::string_view> lines;
  SplitWrittenLines(track, lines);
  size_t exons = 0;
  size_t coding = 0;
  bool colourLast = false;
  for (std::string_view line : lines) {
    if (line.starts_with("# chromosome\t")) {
      const std::vector<std::string_view> names = Fields(line.substr(2));
      for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == "exons") exons = i;
        if (names[i] == "coding") coding = i;
      }
      colourLast = names.back() == "colour";
    }
    if (line.empty() || line[0] == '#' || exons == 0) continue;
    std::vector<std::string_view> fields = Fields(line);
    if (colourLast) fields.pop_back();
    int64_t start = 0;
    int64_t end = 0;
    FUZZ_REQUIRE(ReadPosition(fields[1], start) && ReadPosition(fields[2], end), "a row's span");
    if (fields.size() > exons && !fields[exons].empty()) {
      int64_t after = start;
      ForEachField(fields[exons], ',', [&](std::string_view exon) {
        int64_t from = 0;
        int64_t to = 0;
        FUZZ_REQUIRE(ReadSpan(exon, after, end, from, to),
                     "an exon lies outside its row or before the one before it");
        after = to + 2;
        return true;
      });
    }
    if (fields.size() > coding && !fields[coding].empty()) {
      int64_t from = 0;
      int64_t to = 0;
      FUZZ_REQUIRE(ReadSpan(fields[coding], start, end, from, to),
                   "the coding part lies outside its row");
    }
  }
}

// new-map with the annotation as its genes: a clean failure, or the gene lines of the rows of a
// gene file, which the genes track holds too. Gives their number, or -1 after a failure; -2 when
// the annotation gave the chromosomes other names, which add-track on the bare map does not know.
int64_t NewMapGenes(const std::string& annotation) {
  const std::string folder = ScratchFolder() + "genemap";
  std::filesystem::remove_all(folder);
  const CommandResult run =
      RunImport({"new-map", folder, "--fasta", GenomeFile(), "--genes", annotation});
  if (run.status != 0) {
    // A GFF3 whose features are none of the gene types is refused as --gene-types would be.
    const bool noGeneType =
        run.err.find(": no feature is of the gene types ") != std::string::npos ||
        run.err.find(": no feature is a gene (") != std::string::npos;
    RequireCleanFailure(run, "new-map", annotation, folder, {}, noGeneType);
    FUZZ_REQUIRE(!std::filesystem::exists(folder), "a failed new-map left the map folder");
    return -1;
  }
  FUZZ_REQUIRE(!TemporaryLeftBehind(), "new-map left a temporary file behind");
  const std::string genes = ReadFile(folder + "/_data/genes");
  const int64_t rows = CheckRows(genes, MapLengths(), 5);
  const std::string track = ReadFile(folder + "/genes/genes.posn");
  FUZZ_REQUIRE(track.starts_with("# gene\r\n# chromosome\t"),
               "the genes track lacks its colour or its column line");
  CheckRows(track, MapLengths(), 11);
  CheckModels(track);
  const std::string counted = ", " + std::to_string(rows) + (rows == 1 ? " gene" : " genes");
  FUZZ_REQUIRE(
      run.out.ends_with(counted + "\n") || run.out.find(counted + " (") != std::string::npos,
      "new-map reports another number of genes");
  return std::filesystem::exists(folder + "/_data/aliases") ? -2 : rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input = Text(data, size);
  const unsigned choice = TakeByte(input);
  const Format& format = kFormats[choice % std::size(kFormats)];
  const bool expr = (choice & 0x10) != 0;
  const std::string path = InputPath(format.fileName);
  WriteFile(path, input);

  std::vector<std::string> options;
  if (expr) options = {"--kind", "expr"};
  // Model rows of GFF3 and GTF: chromosome, start, end, strand, name, exons, coding, gene,
  // transcript, type, attributes (and the colour).
  const size_t fields = format.bed ? 3 : (expr ? 12 : 11);
  const auto track = AddTrackChecked(path, options, fields);
  const bool plain = !LooksCompressed(input);
  if (track) CheckModels(track->text);
  if (track && plain) {
    const int64_t lines = DataLinesOnMap(input, format.bed, format.gff3);
    if (format.bed) {
      FUZZ_REQUIRE(track->rows == lines, "the rows are not the BED lines on the map's chromosomes");
    } else {
      FUZZ_REQUIRE(track->rows <= lines, "more rows than feature lines on the map's chromosomes");
    }
  }

  const int64_t genes = NewMapGenes(path);
  if (genes >= 0 && track && format.bed) {
    FUZZ_REQUIRE(genes == track->rows, "new-map's genes are not add-track's rows");
  }
  return 0;
}
