#include "import/NewMap.h"

#include <filesystem>
#include <utility>
#include <vector>

#include "base/NameIndex.h"
#include "import/Coordinates.h"
#include "import/FastaReader.h"
#include "import/GeneLines.h"
#include "import/InputError.h"
#include "import/InputFormat.h"
#include "import/InputText.h"
#include "import/MapChromosomes.h"
#include "import/Progress.h"
#include "system/FileIo.h"

namespace strandelia {
namespace {

namespace fs = std::filesystem;

constexpr size_t kFastaColumns = 80;
constexpr const char* kGeneColumns = "chromosome\tstart\tend\tstrand\tname\tattributes";

void CheckFolder(const NewMapOptions& options) {
  std::error_code error;
  const fs::file_status status = fs::status(options.folder, error);
  if (!fs::exists(status)) return;
  if (!fs::is_directory(status)) {
    throw UserError("\"" + options.folder + "\" exists and is not a folder");
  }
  if (!options.force && !fs::is_empty(options.folder, error)) {
    throw UserError("\"" + options.folder +
                    "\" is not empty: give --force to write the map into it (only the files of "
                    "the map are replaced)");
  }
}

void CheckId(const std::string& file, const FastaRecord& record, NameIndex& seen) {
  const auto fail = [&](const std::string& why) {
    ThrowLineError(file, record.line,
                   "the sequence name " + Quoted(record.id) + " cannot be a chromosome id: " + why);
  };
  if (record.id.find('=') != std::string::npos) fail("it holds \"=\"");
  if (!IsPlainFileName(record.id)) fail("it cannot be a file name");
  if (seen.Find(record.id)) fail("an earlier sequence has the same name, ignoring letter case");
  if (static_cast<int64_t>(record.sequence.size()) > kLastPosition) {
    fail("it is longer than " + std::to_string(kLastPosition) + " nucleotides");
  }
  seen.Add(record.id, 0);
}

struct Sequence {
  std::string id;
  std::string header;
  std::string residues;
};

std::vector<Sequence> ReadGenome(const std::string& file) {
  const std::string text = ReadInputText(file);
  Progress progress("Reading " + file, text.size());
  std::vector<Sequence> genome;
  NameIndex seen;
  ReadFasta(
      text, file,
      [&](FastaRecord& record) {
        CheckId(file, record, seen);
        genome.push_back({record.id, record.header, std::move(record.sequence)});
      },
      &progress);
  return genome;
}

void WriteFasta(const std::string& path, const Sequence& sequence) {
  constexpr size_t kPiece = size_t{1} << 20;
  AtomicFileWriter file(path);
  std::string text = ">" + sequence.header + "\r\n";
  const std::string_view residues = sequence.residues;
  for (size_t at = 0; at < residues.size(); at += kFastaColumns) {
    text.append(residues.substr(at, kFastaColumns)).append("\r\n");
    if (text.size() >= kPiece) {
      file.Write(text);
      text.clear();
    }
  }
  file.Write(text);
  file.Commit();
}

std::string Lines(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) text.append(line).append("\r\n");
  return text;
}

std::string BaseName(const std::string& path) {
  return fs::path(path).filename().string();
}

std::string CreditsText(const NewMapOptions& options) {
  if (options.credits) return ReadWholeFile(*options.credits);
  std::string sources = BaseName(options.fasta);
  if (options.genes) sources += " and " + BaseName(*options.genes);
  return Lines({"Made by strandelia new-map from " + sources + "."});
}

// Aliases that the tracks of a new map use, ready to be changed in one place.
std::string StarterColours() {
  return Lines({"gene=clNavy", "feature=clTeal", "hit=clPurple", "graph=clGreen", "up=clRed",
                "down=clLime", "steady=clYellow"});
}

void MakeFolder(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) {
    throw UserError("Cannot create folder \"" + folder.string() + "\". " + error.message());
  }
}

}  // namespace

NewMapSummary MakeNewMap(const NewMapOptions& options) {
  CheckFolder(options);
  const std::vector<Sequence> genome = ReadGenome(options.fasta);

  MapChromosomes chromosomes;
  for (const Sequence& sequence : genome) chromosomes.Add(sequence.id);
  ChromosomeFilter filter(chromosomes);
  std::string geneText;
  NewMapSummary summary;
  if (options.genes) {
    const auto format = InputFormatOf(*options.genes);
    if (format != InputFormat::Gff3 && format != InputFormat::Gtf && format != InputFormat::Bed) {
      throw UserError("the annotation \"" + *options.genes +
                      "\" must be GFF3 (.gff3, .gff), GTF (.gtf) or BED (.bed), with .gz when "
                      "compressed");
    }
    const std::string text = ReadInputText(*options.genes);
    geneText = "# " + std::string(kGeneColumns) + "\r\n";
    for (const GeneLine& gene : ReadGenes(text, *options.genes, *format)) {
      if (!filter.AcceptOrCount(gene.chromosome)) continue;
      geneText.append(gene.Text()).append("\r\n");
      ++summary.genes;
    }
    summary.skipped = filter.Report();
  }
  const std::string credits = CreditsText(options);

  const fs::path folder(options.folder);
  const fs::path data = folder / "_data";
  MakeFolder(data);
  std::string table;
  for (const Sequence& sequence : genome) {
    WriteFasta((data / (sequence.id + ".fasta")).string(), sequence);
    table.append(sequence.id).append("=").append(std::to_string(sequence.residues.size()));
    table.append("\r\n");
    summary.nucleotides += static_cast<int64_t>(sequence.residues.size());
  }
  if (options.genes) {
    WriteWholeFile((data / "genes").string(), geneText);
    MakeFolder(folder / "genes");
    // The header line that carries the column names is ignored by the posn kind; the gene lines
    // are valid posn rows as they stand.
    WriteWholeFile((folder / "genes" / "genes.posn").string(), "# gene\r\n" + geneText);
  }
  WriteWholeFile((data / "colors").string(), StarterColours());
  WriteWholeFile((data / "credits").string(), credits);
  WriteWholeFile((data / "chromosomes").string(), table);
  summary.chromosomes = static_cast<int>(genome.size());
  return summary;
}

}  // namespace strandelia
