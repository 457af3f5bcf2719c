#include "import/NewMap.h"

#include <fcntl.h>
#include <stdio.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "base/Fields.h"
#include "base/NameIndex.h"
#include "base/PathParts.h"
#include "base/TextCase.h"
#include "catalogue/PendingGenesTrack.h"
#include "genome/AliasFile.h"
#include "genome/ChromosomeNames.h"
#include "genome/FastaIndex.h"
#include "import/ChromosomeAliases.h"
#include "import/Coordinates.h"
#include "import/FastaReader.h"
#include "import/GeneLines.h"
#include "import/ImportFormats.h"
#include "import/InputError.h"
#include "import/InputFormat.h"
#include "import/InputText.h"
#include "import/MadeFolders.h"
#include "import/MapChromosomes.h"
#include "import/MapLock.h"
#include "import/Progress.h"
#include "import/StarterColours.h"
#include "system/FileIo.h"

namespace strandelia {
namespace {

namespace fs = std::filesystem;

constexpr size_t kFastaColumns = 80;
constexpr const char* kGeneColumns = "chromosome\tstart\tend\tstrand\tname\tattributes";

bool IsLink(const fs::path& path) {
  std::error_code error;
  return fs::is_symlink(fs::symlink_status(path, error));
}

void CheckFolder(const NewMapOptions& options) {
  std::error_code error;
  const fs::file_status status = fs::status(options.folder, error);
  if (!fs::exists(status)) return;
  if (!fs::is_directory(status)) {
    throw UserError("\"" + options.folder + "\" exists and is not a folder");
  }
  // What a killed run left is no part of the folder.
  RemoveStrayTemporaryFiles(options.folder, PathForm::AsGiven);
  if (!options.force && !fs::is_empty(options.folder, error)) {
    throw UserError("\"" + options.folder +
                    "\" is not empty: give --force to write the map into it (only the files of "
                    "the map are replaced)");
  }
  for (const char* name : {"_data", "genes"}) {
    const fs::path inside = fs::path(options.folder) / name;
    if (IsLink(inside)) {
      throw UserError("\"" + inside.string() +
                      "\" is a link: the map's own folders are never written through a link");
    }
  }
  // An earlier run stopped between its two renames: its map is completed first.
  CompletePendingGenesTrack(options.folder + "/", PathForm::AsGiven);
}

constexpr size_t kLongestChromosomeId = 200;

// A chromosome id must name a file and stand in a track row as its first field.
void CheckId(const std::string& file, const FastaHeader& header, NameIndex& seen) {
  const auto fail = [&](const std::string& why) {
    ThrowLineError(file, header.line,
                   "the sequence name " + Quoted(header.id) + " cannot be a chromosome id: " + why);
  };
  if (header.id.find('=') != std::string::npos) fail("it holds \"=\"");
  if (header.id[0] == '#') fail("a track reads a row that starts with \"#\" as a header line");
  // The table, and _data/aliases, would start with it and be read in another encoding.
  for (std::string_view mark : {"\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"}) {
    if (header.id.starts_with(mark)) fail("it starts with a byte-order mark");
  }
  if (header.id.find_first_of("\t\r\n") != std::string::npos) {
    fail("it holds a TAB or a line break");
  }
  if (!IsPlainFileName(header.id)) fail("it cannot be a file name");
  // Room is left for the names of the region files saved from it.
  if (header.id.size() > kLongestChromosomeId) {
    fail("it is longer than " + std::to_string(kLongestChromosomeId) + " bytes");
  }
  if (seen.Find(header.id)) fail("an earlier sequence has the same name, ignoring letter case");
  seen.Add(header.id, 0);
}

// Writes each sequence into its own FASTA file of the folder as it streams in, 80 residues a
// line, and keeps the chromosome table.
class GenomeWriter : public FastaSink {
 public:
  explicit GenomeWriter(std::string folder) : fFolder(std::move(folder)) {}

  // The FASTA file read next, which messages name.
  void SetFile(std::string file) { fFile = std::move(file); }

  void Begin(const FastaHeader& header) override {
    CheckId(fFile, header, fSeen);
    fHeader = header;
    fLength = 0;
    fWriter.emplace(fFolder + header.id + ".fasta", PathForm::AsGiven);
    fText = ">" + header.header + "\r\n";
    fHeaderBytes = fText.size();
    fColumn = 0;
  }

  void Residues(std::string_view residues) override {
    fLength += static_cast<int64_t>(residues.size());
    if (fLength > kLastPosition) {
      ThrowLineError(fFile, fHeader.line,
                     "the sequence name " + Quoted(fHeader.id) +
                         " cannot be a chromosome id: it is longer than " +
                         std::to_string(kLastPosition) + " nucleotides");
    }
    while (!residues.empty()) {
      const size_t take = std::min(residues.size(), kFastaColumns - fColumn);
      fText.append(residues.substr(0, take));
      residues.remove_prefix(take);
      fColumn += take;
      if (fColumn == kFastaColumns) EndLine();
    }
  }

  void End() override {
    if (fColumn > 0) EndLine();
    fWriter->Write(fText);
    fText.clear();
    fWriter->Commit();
    fWriter.reset();
    fIndex += FastaIndexLine(fHeader.id,
                             FastaLayout{fLength, fHeaderBytes, static_cast<int64_t>(kFastaColumns),
                                         static_cast<int64_t>(kFastaColumns) + 2});
    fTable.append(fHeader.id).append("=").append(std::to_string(fLength)).append("\r\n");
    fChromosomes.Add(fHeader.id, fLength);
    fHeaders.emplace_back(fHeader.id, fHeader.header);
    ++fCount;
    fNucleotides += fLength;
  }

  const std::string& Table() const { return fTable; }
  // Where each sequence's residues stand in its file.
  const std::string& Index() const { return fIndex; }
  const MapChromosomes& Chromosomes() const { return fChromosomes; }
  // Each chromosome's id and whole header line.
  const std::vector<std::pair<std::string, std::string>>& Headers() const { return fHeaders; }
  int Count() const { return fCount; }
  int64_t Nucleotides() const { return fNucleotides; }

 private:
  static constexpr size_t kPiece = size_t{1} << 20;

  void EndLine() {
    fText.append("\r\n");
    fColumn = 0;
    if (fText.size() >= kPiece) {
      fWriter->Write(fText);
      fText.clear();
    }
  }

  std::string fFile;
  std::string fFolder;
  NameIndex fSeen;
  FastaHeader fHeader;
  int64_t fLength = 0;
  uint64_t fHeaderBytes = 0;
  std::optional<AtomicFileWriter> fWriter;
  std::string fText;
  size_t fColumn = 0;
  std::string fTable;
  std::string fIndex;
  MapChromosomes fChromosomes;
  std::vector<std::pair<std::string, std::string>> fHeaders;
  int fCount = 0;
  int64_t fNucleotides = 0;
};

std::string Lines(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) text.append(line).append("\r\n");
  return text;
}

std::string BaseName(const std::string& path) {
  return fs::path(path).filename().string();
}

// Aliases that the tracks of a new map use, ready to be changed in one place. The genes track
// takes the first of add-track's starter colours, Okabe-Ito blue #0072B2, so that the tracks
// added after it get colours of their own.
std::string StarterColours() {
  return Lines({"gene=" + ColourToText(kStarterColours[0]), "feature=clTeal", "hit=clPurple",
                "graph=clGreen", "up=clRed", "down=clLime", "steady=clYellow"});
}

// The credits given, else those of the map being replaced, else a line that names the sources.
std::string CreditsText(const NewMapOptions& options, const fs::path& oldData) {
  if (options.credits) return ReadWholeFile(*options.credits, PathForm::AsGiven);
  const std::string old = (oldData / "credits").string();
  if (FileExists(old, PathForm::AsGiven)) return ReadWholeFile(old, PathForm::AsGiven);
  std::string sources;
  for (const std::string& fasta : options.fasta) {
    sources += (sources.empty()                 ? ""
                : fasta == options.fasta.back() ? " and "
                                                : ", ") +
               BaseName(fasta);
  }
  if (options.genes) sources += " and " + BaseName(*options.genes);
  return Lines({"Made by strandelia new-map from " + sources + "."});
}

// The user's colours of the map being replaced, else the starter aliases.
std::string ColoursText(const fs::path& oldData) {
  const std::string old = (oldData / "colors").string();
  if (FileExists(old, PathForm::AsGiven)) return ReadWholeFile(old, PathForm::AsGiven);
  return StarterColours();
}

// The folder a path lies in, "." for a bare name.
std::string FolderOf(const std::string& path) {
  const std::string_view folder = SplitPath(path).folder;
  return folder.empty() ? "." : std::string(folder);
}

void MakeFolder(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) {
    throw UserError("Cannot create folder \"" + folder.string() + "\". " + error.message());
  }
}

GeneAnnotation ReadAnnotation(const NewMapOptions& options, SequenceNotes& notes) {
  const auto format = InputFormatOf(*options.genes);
  if (!format || !ImportFormatOf(*format).genes) {
    throw UserError("the annotation \"" + *options.genes + "\" must be " +
                    ListedFormats([](const ImportFormat& each) { return each.genes; }) +
                    ", with .gz when compressed");
  }
  return ReadGenes(*options.genes, *options.genes, *format, options.geneTypes, &notes);
}

// The gene lines on chromosomes of the genome, under their ids, with their header line.
std::string GeneText(const NewMapOptions& options, std::vector<GeneLine>& annotation,
                     const MapChromosomes& chromosomes, NewMapSummary& summary) {
  ChromosomeFilter filter(chromosomes);
  std::string genes = "# " + std::string(kGeneColumns) + "\r\n";
  for (GeneLine& gene : annotation) {
    const std::string_view id = filter.MapIdOrCount(gene.chromosome);
    if (id.empty()) continue;
    if (const std::string past = filter.PastEnd(gene.chromosome, gene.end); !past.empty()) {
      throw UserError(*options.genes + ": the gene " + Quoted(gene.name) + " " + past);
    }
    gene.chromosome = id;
    genes.append(gene.Text()).append("\r\n");
    ++summary.genes;
  }
  if (!annotation.empty() && summary.genes == 0) {
    throw UserError(*options.genes +
                    ": no gene lies on a sequence of the genome, whose sequences are " +
                    chromosomes.Listed() + ": " + filter.Report());
  }
  summary.skipped = filter.Report();
  summary.renamed = filter.Renamed();
  return genes;
}

// The genes track: its colour, its column line and a row for each transcript of the genes on
// chromosomes of the genome.
std::string GenesTrackText(const NewMapOptions& options, const std::vector<ModelRow>& models,
                           const MapChromosomes& chromosomes) {
  ChromosomeFilter filter(chromosomes);
  std::string track = "# gene\r\n# " + std::string(kModelColumns) + "\r\n";
  for (const ModelRow& row : models) {
    const std::string_view id = filter.MapIdOf(row.chromosome);
    if (id.empty()) continue;
    if (const std::string past = filter.PastEnd(row.chromosome, row.end); !past.empty()) {
      ThrowLineError(*options.genes, row.line, "the feature " + past);
    }
    track.append(id).append("\t").append(ModelFieldsText(row)).append("\r\n");
  }
  return track;
}

ChromosomeNames IdsOf(const MapChromosomes& chromosomes) {
  ChromosomeNames names;
  for (int number = 1; number <= chromosomes.Count(); ++number) {
    names.AddId(chromosomes.IdOf(number), number);
  }
  return names;
}

// The aliases the inputs give, then what the map being replaced gave the chromosomes it keeps
// beyond them: a user may have written it. Aliases the new map gives twice or shares are said in
// a warning, as the viewer would say them.
std::string AliasesText(const ChromosomeAliases& aliases, const MapChromosomes& chromosomes,
                        const fs::path& oldData, const std::string& shownPath) {
  std::string text;
  for (const std::string& line : aliases.Lines()) text.append(line).append("\r\n");
  if (const std::optional<std::string> old =
          ReadAliasFile((oldData / "aliases").string(), PathForm::AsGiven)) {
    ChromosomeNames given = IdsOf(chromosomes);
    given.AddAliases(aliases.Lines());
    std::string line;
    int lineNumber = 0;
    const auto endLine = [&] {
      if (line.find('\t') != std::string::npos) text.append(line).append("\r\n");
    };
    LineReader oldLines(*old);
    ForEachAlias(oldLines, [&](int number, std::string_view id, std::string_view alias) {
      if (number != lineNumber) {
        endLine();
        lineNumber = number;
        line.assign(id);
      }
      const int chromosome = given.NumberOfId(id);
      if (chromosome == 0) return true;
      const AliasOutcome outcome = given.AddAlias(alias, chromosome);
      // What the user gave that another chromosome now has too is kept, and said below.
      if (outcome == AliasOutcome::Added || outcome == AliasOutcome::Shared) {
        line.append("\t").append(alias);
      }
      return true;
    });
    endLine();
  }
  ChromosomeNames written = IdsOf(chromosomes);
  AddAliasText(text, shownPath, written);
  return text;
}

// Puts the new data folder in the place of the old one in one step; the old one is left at the
// new one's former path, to go with it.
void Install(const fs::path& built, const fs::path& data) {
  const std::string from = built.string();
  const std::string to = data.string();
  std::error_code error;
  if (fs::exists(fs::symlink_status(data, error))) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_EXCHANGE) == 0) return;
  } else if (::rename(from.c_str(), to.c_str()) == 0) {
    return;
  }
  throw UserError("Cannot create folder \"" + to + "\". " + std::strerror(errno));
}

// The genes track of the new genes, written and flushed but not yet in place; none without
// genes.
std::unique_ptr<AtomicFileWriter> PrepareGenesTrack(const fs::path& folder,
                                                    const std::optional<std::string>& genes) {
  if (!genes) return nullptr;
  MakeFolder(folder / "genes");
  auto track = std::make_unique<AtomicFileWriter>((folder / "genes" / "genes.posn").string(),
                                                  PathForm::AsGiven);
  track->Write(*genes);
  track->Flush();
  return track;
}

// The genes track follows the new genes, or goes with the old ones.
void FinishGenesTrack(const fs::path& folder, AtomicFileWriter* track) {
  if (track) {
    track->Commit();
    return;
  }
  std::error_code ignored;
  fs::remove(folder / "genes" / "genes.posn", ignored);
  fs::remove(folder / "genes", ignored);  // only when nothing else is in it
}

}  // namespace

std::vector<std::string> GeneTypeList(std::string_view text) {
  std::vector<std::string> types;
  for (std::string_view type : SplitFields(text, ',')) {
    if (!Trim(type).empty()) types.emplace_back(Trim(type));
  }
  return types;
}

NewMapSummary MakeNewMap(const NewMapOptions& options) {
  CheckFolder(options);
  // "maps/fg/" names the folder fg, which is made beside its place as any other.
  std::string named = options.folder;
  while (named.size() > 1 && named.back() == '/') named.pop_back();
  const fs::path folder(named);
  std::error_code error;
  // A new map is made whole beside its place and takes it, an empty folder included; over an old
  // map only its data folder is made, beside the old one.
  const bool replacing = fs::exists(folder, error) && !fs::is_empty(folder, error);
  // Tracks added to the old map meanwhile would be of the old genome, or be lost.
  const std::unique_ptr<FileLock> lock =
      replacing && FileExists((folder / "_data" / "chromosomes").string(), PathForm::AsGiven)
          ? LockMap(folder.string(), options.onNote)
          : nullptr;
  const fs::path place = replacing ? folder / "_data" : folder;
  // As mkdir -p would; they go again if the map is not made.
  MadeFolders parents;
  if (!replacing) parents.MakeWithParents(folder.parent_path());
  // What a killed run left beside the place would otherwise stay for good, as large as a genome.
  RemoveStrayTemporaryFiles(FolderOf(place.string()), PathForm::AsGiven);
  TemporaryFolder built(place.string());
  const fs::path data = replacing ? fs::path(built.Path()) : fs::path(built.Path()) / "_data";
  MakeFolder(data);

  GenomeWriter genome(data.string() + "/");
  for (const std::string& fasta : options.fasta) {
    genome.SetFile(fasta);
    Progress progress("Reading " + fasta, InputBytes(fasta).Size(), options.onProgress);
    ReadFasta(fasta, genome, &progress);
  }
  NewMapSummary summary;
  ChromosomeAliases aliases(genome.Chromosomes());
  for (const auto& [id, header] : genome.Headers()) aliases.AddHeaderWords(id, header);
  GeneAnnotation annotation;
  if (options.genes) {
    SequenceNotes notes;
    annotation = ReadAnnotation(options, notes);
    aliases.AddNotes(notes);
    summary.taken = std::move(annotation.taken);
    summary.leftOut = std::move(annotation.leftOut);
  }
  MapChromosomes chromosomes = genome.Chromosomes();
  chromosomes.AddAliases(aliases.Lines());
  std::optional<std::string> genesTrack;
  if (options.genes) {
    WriteWholeFile((data / "genes").string(),
                   GeneText(options, annotation.genes, chromosomes, summary), PathForm::AsGiven);
    genesTrack = GenesTrackText(options, annotation.models, chromosomes);
  }
  const fs::path oldData = folder / "_data";
  const std::string aliasesText =
      AliasesText(aliases, chromosomes, oldData, (folder / "_data" / "aliases").string());
  if (!aliasesText.empty()) {
    WriteWholeFile((data / "aliases").string(), aliasesText, PathForm::AsGiven);
  }
  WriteWholeFile((data / "colors").string(), ColoursText(oldData), PathForm::AsGiven);
  WriteWholeFile((data / "credits").string(), CreditsText(options, oldData), PathForm::AsGiven);
  WriteWholeFile((data / "chromosomes").string(), genome.Table(), PathForm::AsGiven);
  // After every FASTA file, so that it is never older than one of them.
  WriteWholeFile(FastaIndexPathIn(data.string() + "/"), genome.Index(), PathForm::AsGiven);

  if (replacing) {
    // The genes track comes with the new data folder and is moved into place right after the
    // folders change places; if anything stops this run in between, the next start completes it.
    WriteWholeFile((data / kPendingGenesTrack).string(), genesTrack.value_or(""),
                   PathForm::AsGiven);
    // The new data folder brings the lock with it.
    if (lock) lock->AlsoAt((data / kImportLockName).string());
    Install(built.Path(), oldData);
    CompletePendingGenesTrack(folder.string() + "/", PathForm::AsGiven);
  } else {
    std::unique_ptr<AtomicFileWriter> track = PrepareGenesTrack(built.Path(), genesTrack);
    FinishGenesTrack(built.Path(), track.get());
    Install(built.Path(), folder);
    built.Release();
    parents.Keep();
  }
  summary.chromosomes = genome.Count();
  summary.nucleotides = genome.Nucleotides();
  return summary;
}

}  // namespace strandelia
