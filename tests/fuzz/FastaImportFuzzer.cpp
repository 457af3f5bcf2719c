// new-map on a FASTA genome. The first byte chooses plain or bgzip, whether the bgzip file is cut
// short (where: the second byte) and whether the map goes into a new folder or, with --force,
// over an existing map. Whatever the genome holds, new-map either fails cleanly, leaving no
// folder or the old map as it was, or writes a chromosome table of every sequence once, in
// order, and a FASTA file for each that holds as many residues as the table says and the genome
// has.
#include <filesystem>

#include "ImportFuzzSupport.h"
#include "base/Fields.h"
#include "system/LineList.h"

using namespace strandelia;
using namespace strandelia::fuzz;

namespace {

struct Sequence {
  std::string id;
  std::string header;
  int64_t residues = 0;
};

bool IsResidue(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '*' || c == '-' || c == '.';
}

// The sequences of a genome new-map took: a line whose first character above a blank is ">"
// starts one, named by its text up to a blank; every residue of the other lines is its.
std::vector<Sequence> SequencesOf(std::string_view genome) {
  std::vector<Sequence> sequences;
  for (std::string_view line : InputLinesOf(genome)) {
    size_t first = 0;
    while (first < line.size() && static_cast<unsigned char>(line[first]) <= 32) ++first;
    if (first < line.size() && line[first] == '>') {
      Sequence sequence;
      sequence.header = std::string(Trim(line.substr(first + 1)));
      sequence.id = sequence.header.substr(0, sequence.header.find_first_of(" \t"));
      sequences.push_back(std::move(sequence));
      continue;
    }
    if (sequences.empty()) continue;
    for (char c : line) {
      if (IsResidue(c)) ++sequences.back().residues;
    }
  }
  return sequences;
}

// The FASTA file new-map wrote for a sequence: its header, then its residues in lines of 80.
void CheckSequenceFile(const std::string& path, const Sequence& sequence) {
  std::vector<std::string_view> lines;
  const std::string text = ReadFile(path);
  FUZZ_REQUIRE(SplitWrittenLines(text, lines), "a sequence file line does not end in CR LF");
  FUZZ_REQUIRE(!lines.empty() && lines[0] == ">" + sequence.header,
               "a sequence file does not start with its header");
  int64_t residues = 0;
  for (size_t i = 1; i < lines.size(); ++i) {
    FUZZ_REQUIRE(lines[i].size() == 80 || (i + 1 == lines.size() && !lines[i].empty()),
                 "a sequence file line is not 80 residues long");
    for (char c : lines[i]) FUZZ_REQUIRE(IsResidue(c), "a sequence file holds no residue");
    residues += static_cast<int64_t>(lines[i].size());
  }
  FUZZ_REQUIRE(residues == sequence.residues, "a sequence file holds another number of residues");
}

// Each name of _data/aliases names the chromosome of its line, read back as the commands and the
// viewer read them.
void CheckAliases(const std::string& map) {
  const std::string path = map + "/_data/aliases";
  if (!std::filesystem::exists(path)) return;
  const std::string text = ReadFile(path);
  std::vector<std::string_view> written;
  FUZZ_REQUIRE(SplitWrittenLines(text, written), "an alias line does not end in CR LF");
  const MapChromosomes chromosomes = MapChromosomes::Load(map);
  // Read as the table is: an id of other bytes than UTF-8 is decoded alike in both.
  LineList lines;
  lines.LoadFromFile(path, PathForm::AsGiven);
  for (const std::string& line : lines) {
    const std::vector<std::string_view> names = SplitFields(line, '\t');
    FUZZ_REQUIRE(names.size() >= 2, "an alias line gives no alias");
    const int number = chromosomes.NumberOf(names[0]);
    FUZZ_REQUIRE(number != 0 && chromosomes.IdOf(number) == names[0],
                 "an alias line starts with no chromosome's id");
    for (size_t i = 1; i < names.size(); ++i) {
      FUZZ_REQUIRE(chromosomes.NumberOf(names[i]) == number, "an alias names another chromosome");
    }
  }
}

// The table and files of a map new-map made from genome (nothing to compare when the genome
// text is itself compressed).
void CheckGenome(const std::string& map, std::string_view genome) {
  std::vector<std::string_view> lines;
  const std::string table = ReadFile(map + "/_data/chromosomes");
  FUZZ_REQUIRE(SplitWrittenLines(table, lines), "a table line does not end in CR LF");
  std::vector<Sequence> written;
  ChromosomeLengths seen;
  for (std::string_view line : lines) {
    const size_t equals = line.find('=');
    FUZZ_REQUIRE(equals != std::string_view::npos, "a table line holds no \"=\"");
    Sequence sequence;
    sequence.id = std::string(line.substr(0, equals));
    FUZZ_REQUIRE(
        ReadPosition(line.substr(equals + 1), sequence.residues) || line.substr(equals + 1) == "0",
        "a table line's length is no number");
    FUZZ_REQUIRE(seen.emplace(FoldCase(sequence.id), sequence.residues).second,
                 "the table lists a sequence twice");
    written.push_back(std::move(sequence));
  }
  FUZZ_REQUIRE(!written.empty(), "the table lists no sequence");
  const bool compared = !LooksCompressed(genome);
  const std::vector<Sequence> read = compared ? SequencesOf(genome) : written;
  FUZZ_REQUIRE(read.size() == written.size(), "the table lists another number of sequences");
  for (size_t i = 0; i < read.size(); ++i) {
    FUZZ_REQUIRE(read[i].id == written[i].id, "the table names another sequence");
    FUZZ_REQUIRE(read[i].residues == written[i].residues, "the table gives another length");
    Sequence sequence = read[i];
    if (!compared) {
      // The header as the file has it, whatever it is.
      const std::string text = ReadFile(map + "/_data/" + sequence.id + ".fasta");
      sequence.header = text.substr(1, text.find("\r\n") - 1);
    }
    CheckSequenceFile(map + "/_data/" + sequence.id + ".fasta", sequence);
  }
  CheckAliases(map);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input = Text(data, size);
  const unsigned choice = TakeByte(input);
  const unsigned cutAt = TakeByte(input);
  const bool bgzip = (choice & 1) != 0;
  const bool cut = bgzip && (choice & 2) != 0;
  const bool over = (choice & 4) != 0;

  const std::string path = InputPath(bgzip ? "genome.fa.gz" : "genome.fa");
  if (bgzip) {
    WriteBgzip(path, input);
    if (cut) {
      // Keeps cutAt/256 of the file, always less than the whole: a cut anywhere from the first
      // block to the end marker.
      const auto whole = std::filesystem::file_size(path);
      std::filesystem::resize_file(path, whole * cutAt / 256);
    }
  } else {
    WriteFile(path, input);
  }

  std::string map = MapFolder();
  std::filesystem::remove_all(map);
  std::vector<std::string> args = {"new-map", map, "--fasta", path};
  if (over) {
    FreshMap();
    WriteFile(map + "/tracks/keep.posn", "# clRed\r\nchr1\t1\t10\r\n");
    args.push_back("--force");
  }
  const std::map<std::string, std::string> before = FolderContents(map);
  const CommandResult run = RunImport(args);
  if (run.status != 0) {
    RequireCleanFailure(run, "new-map", path, map, before);
    FUZZ_REQUIRE(over || !std::filesystem::exists(map), "a failed new-map left the map folder");
    return 0;
  }
  FUZZ_REQUIRE(!TemporaryLeftBehind(), "new-map left a temporary file behind");
  FUZZ_REQUIRE(!cut, "new-map took a cut bgzip file");
  CheckGenome(map, input);
  if (over) {
    const std::map<std::string, std::string> after = FolderContents(map);
    FUZZ_REQUIRE(after.at("_data/colors").empty(), "new-map replaced the map's colours");
    FUZZ_REQUIRE(after.at("tracks/keep.posn") == before.at("tracks/keep.posn"),
                 "new-map changed a track of the map");
  }
  return 0;
}
