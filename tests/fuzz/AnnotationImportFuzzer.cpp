// An annotation (GFF3, GTF or BED, chosen by the first byte) through add-track, and the same text
// as new-map's --genes. Whatever the text holds, each command either fails cleanly or writes rows
// on the map's chromosomes: add-track one for every feature line there, new-map one gene line
// for each of its genes, and the genes track the same lines.
#include "ImportFuzzSupport.h"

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
    const bool noGeneType = run.err.find(": no feature is of the gene types ") != std::string::npos;
    RequireCleanFailure(run, "new-map", annotation, folder, {}, noGeneType);
    FUZZ_REQUIRE(!std::filesystem::exists(folder), "a failed new-map left the map folder");
    return -1;
  }
  FUZZ_REQUIRE(!TemporaryLeftBehind(), "new-map left a temporary file behind");
  const std::string genes = ReadFile(folder + "/_data/genes");
  const int64_t rows = CheckRows(genes, MapLengths(), 5);
  FUZZ_REQUIRE(ReadFile(folder + "/genes/genes.posn") == "# gene\r\n" + genes,
               "the genes track holds other lines than _data/genes");
  FUZZ_REQUIRE(
      run.out.ends_with(", " + std::to_string(rows) + (rows == 1 ? " gene" : " genes") + "\n"),
      "new-map reports another number of genes");
  return std::filesystem::exists(folder + "/_data/aliases") ? -2 : rows;
}

// The add-track rows of GFF3 features of type gene, which are new-map's genes.
int64_t GeneRows(const std::string& track) {
  std::vector<std::string_view> lines;
  SplitWrittenLines(track, lines);
  int64_t genes = 0;
  for (std::string_view line : lines) {
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string_view> fields = Fields(line);
    if (fields[5] == "gene") ++genes;
  }
  return genes;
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
  // posn rows of GFF3 and GTF: chromosome, start, end, strand, name, type (and the colour).
  const size_t fields = format.bed ? 3 : (expr ? 7 : 6);
  const auto track = AddTrackChecked(path, options, fields);
  const bool plain = !LooksCompressed(input);
  if (track && plain) {
    FUZZ_REQUIRE(track->rows == DataLinesOnMap(input, format.bed, format.gff3),
                 "the rows are not the feature lines on the map's chromosomes");
  }

  const int64_t genes = NewMapGenes(path);
  if (genes >= 0 && track) {
    if (format.bed) {
      FUZZ_REQUIRE(genes == track->rows, "new-map's genes are not add-track's rows");
    } else if (format.gff3) {
      FUZZ_REQUIRE(genes == GeneRows(track->text), "new-map's genes are not the gene features");
    } else {
      FUZZ_REQUIRE(genes <= track->rows, "new-map has more genes than the GTF has lines");
    }
  }
  return 0;
}
