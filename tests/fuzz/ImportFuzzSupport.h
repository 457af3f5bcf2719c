#pragma once

#include <htslib/bgzf.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "base/Fields.h"
#include "base/TextCase.h"
#include "import/ImportRun.h"
#include "import/MapChromosomes.h"
#include "system/FileIo.h"

// What the targets of the import commands share: a fresh map per input, the commands run in this
// process, and the properties every run of them keeps whatever the input held.
namespace strandelia::fuzz {

// The map every add-track run starts from.
constexpr std::string_view kMapChromosomes = "chr1=100000\r\nchr2=5000\r\n";

// The lengths of a chromosome table, by id.
using ChromosomeLengths = std::map<std::string, int64_t>;

inline const ChromosomeLengths& MapLengths() {
  static const ChromosomeLengths lengths = {{"chr1", 100000}, {"chr2", 5000}};
  return lengths;
}

// Whether a name an input gives a chromosome names one of the map, as the import commands read
// names.
inline bool OnMap(std::string_view name) {
  static const MapChromosomes chromosomes = [] {
    MapChromosomes map;
    for (const auto& [id, length] : MapLengths()) map.Add(id, length);
    return map;
  }();
  return chromosomes.NumberOf(name) != 0;
}

inline std::string MapFolder() {
  return ScratchFolder() + "map";
}

inline std::string InputPath(const std::string& name) {
  return ScratchFolder() + "in/" + name;
}

// The map of kMapChromosomes with an empty _data/colors, made afresh; its path.
inline std::string FreshMap() {
  std::filesystem::remove_all(MapFolder());
  WriteFile(MapFolder() + "/_data/chromosomes", kMapChromosomes);
  WriteFile(MapFolder() + "/_data/colors", "");
  return MapFolder();
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes bytes as a BGZF file, the compression htslib reads and bgzip writes.
inline void WriteBgzip(const std::string& path, std::string_view bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  BGZF* file = bgzf_open(path.c_str(), "w");
  FUZZ_REQUIRE(file != nullptr, "cannot write a bgzip file");
  FUZZ_REQUIRE(bgzf_write(file, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()),
               "cannot write a bgzip file");
  FUZZ_REQUIRE(bgzf_close(file) == 0, "cannot write a bgzip file");
}

using testing::CommandResult;
using testing::RunImport;

// Every entry under a folder, by path relative to it: the bytes of a file, "<folder>" for a
// folder, "<other>" for anything else.
inline std::map<std::string, std::string> FolderContents(const std::string& folder) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> contents;
  std::error_code error;
  for (auto entry = fs::recursive_directory_iterator(folder, error);
       entry != fs::recursive_directory_iterator(); entry.increment(error)) {
    // Not fs::relative, which resolves every step of both paths.
    const std::string relative = entry->path().lexically_relative(folder).string();
    if (entry->is_symlink()) {
      contents[relative] = "<other>";
    } else if (entry->is_directory()) {
      contents[relative] = "<folder>";
    } else if (entry->is_regular_file()) {
      contents[relative] = ReadFile(entry->path().string());
    } else {
      contents[relative] = "<other>";
    }
  }
  return contents;
}

// Whether a temporary file or folder of a writer is anywhere under the scratch folder.
inline bool TemporaryLeftBehind() {
  namespace fs = std::filesystem;
  std::error_code error;
  for (auto entry = fs::recursive_directory_iterator(ScratchFolder(), error);
       entry != fs::recursive_directory_iterator(); entry.increment(error)) {
    if (IsTemporaryFileName(entry->path().filename().string())) return true;
  }
  return false;
}

// A failed run: status 1 (or 2, where the input makes the arguments unusable), one message in
// the command's form that names the input, and the folder it worked on as it was before.
inline void RequireCleanFailure(const CommandResult& run, std::string_view command,
                                const std::string& input, const std::string& folder,
                                const std::map<std::string, std::string>& before,
                                bool argumentsUnusable = false) {
  FUZZ_REQUIRE(run.status == 1 || (argumentsUnusable && run.status == 2),
               "the command ended with a status other than 0 or 1");
  FUZZ_REQUIRE(run.err.starts_with("strandelia " + std::string(command) + ": "),
               "the error is not in the command's form");
  FUZZ_REQUIRE(run.err.find(input) != std::string::npos, "the error does not name the input");
  FUZZ_REQUIRE(FolderContents(folder) == before, "a failed run changed the map folder");
  FUZZ_REQUIRE(!TemporaryLeftBehind(), "a failed run left a temporary file behind");
}

// The lines of a file the import commands wrote, each of which must end in CR LF; false when one
// does not, or when a line holds a lone CR or LF.
inline bool SplitWrittenLines(std::string_view text, std::vector<std::string_view>& lines) {
  lines.clear();
  while (!text.empty()) {
    const size_t end = text.find("\r\n");
    if (end == std::string_view::npos) return false;
    const std::string_view line = text.substr(0, end);
    if (line.find_first_of("\r\n") != std::string_view::npos) return false;
    lines.push_back(line);
    text.remove_prefix(end + 2);
  }
  return true;
}

inline std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (;;) {
    const size_t tab = line.find('\t');
    fields.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return fields;
    line.remove_prefix(tab + 1);
  }
}

// Plain decimal digits without a leading zero, as the commands write positions.
inline bool ReadPosition(std::string_view text, int64_t& value) {
  if (text.empty() || text.size() > 10 || text[0] == '0') return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

// Checks the data rows of a track or gene file the commands wrote: CR LF lines, rows of at least
// minimumFields TAB-separated fields on one of the chromosomes by its id, 1 <= start <= end <= the
// chromosome's length. Gives the number of rows.
inline int64_t CheckRows(std::string_view text, const ChromosomeLengths& chromosomes,
                         size_t minimumFields = 3) {
  std::vector<std::string_view> lines;
  FUZZ_REQUIRE(SplitWrittenLines(text, lines), "a written line does not end in CR LF");
  int64_t rows = 0;
  for (std::string_view line : lines) {
    if (line.empty() || line[0] == '#') continue;
    ++rows;
    const std::vector<std::string_view> fields = Fields(line);
    FUZZ_REQUIRE(fields.size() >= minimumFields, "a row has too few fields");
    const auto chromosome = chromosomes.find(std::string(fields[0]));
    FUZZ_REQUIRE(chromosome != chromosomes.end(), "a row is on no chromosome of the map");
    int64_t start = 0;
    int64_t end = 0;
    FUZZ_REQUIRE(ReadPosition(fields[1], start) && ReadPosition(fields[2], end),
                 "a row's start or end is no position");
    FUZZ_REQUIRE(start <= end, "a row ends before it starts");
    FUZZ_REQUIRE(end <= chromosome->second, "a row ends past its chromosome");
  }
  return rows;
}

// The lines of an input as the import commands break them: CR LF, lone CR or lone LF.
inline std::vector<std::string_view> InputLinesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = text.find_first_of("\r\n");
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    const size_t next = text.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1;
    text.remove_prefix(next);
  }
  return lines;
}

// Whether an input would be read decompressed: the import commands tell gzip by its content.
inline bool LooksCompressed(std::string_view input) {
  return input.starts_with("\x1f\x8b");
}

// The number of data lines of a text input whose first field names a chromosome of the map, a data
// line being one that is not blank and starts with no "#" nor, where skipTrackLines, is a "track"
// or "browser" line; a GFF3 "##FASTA" line ends them where endAtFasta.
inline int64_t DataLinesOnMap(std::string_view input, bool skipTrackLines, bool endAtFasta) {
  int64_t count = 0;
  for (std::string_view line : InputLinesOf(input)) {
    if (endAtFasta && line.starts_with("##FASTA")) break;
    if (Trim(line).empty() || line[0] == '#') continue;
    if (skipTrackLines) {
      bool trackLine = false;
      for (std::string_view word : {"track", "browser"}) {
        trackLine =
            trackLine ||
            (line.starts_with(word) &&
             (line.size() == word.size() || line[word.size()] == ' ' || line[word.size()] == '\t'));
      }
      if (trackLine) continue;
    }
    // BED, which has track lines, reads a line without a TAB between its blanks.
    const bool blanks = skipTrackLines && line.find('\t') == std::string_view::npos;
    const std::vector<std::string_view> words =
        blanks ? SplitWords(line, 1) : std::vector<std::string_view>{};
    if (OnMap(blanks ? (words.empty() ? "" : words[0]) : line.substr(0, line.find('\t')))) ++count;
  }
  return count;
}

struct WrittenTrack {
  std::string text;
  int64_t rows = 0;
};

// Runs add-track on the input at path into a fresh map. A failure must be clean; a success must
// have written one track file, and nothing else changed, whose rows CheckRows takes and whose
// count the command reports. Gives the track, or nothing after a failure.
inline std::optional<WrittenTrack> AddTrackChecked(const std::string& input,
                                                   const std::vector<std::string>& options = {},
                                                   size_t minimumFields = 3) {
  const std::string map = FreshMap();
  const std::map<std::string, std::string> before = FolderContents(map);
  std::vector<std::string> args = {"add-track", map, input};
  args.insert(args.end(), options.begin(), options.end());
  const CommandResult run = RunImport(args);
  if (run.status != 0) {
    RequireCleanFailure(run, "add-track", input, map, before);
    return std::nullopt;
  }
  FUZZ_REQUIRE(!TemporaryLeftBehind(), "add-track left a temporary file behind");
  std::optional<std::string> track;
  for (const auto& [path, contents] : FolderContents(map)) {
    const auto old = before.find(path);
    if (old != before.end()) {
      FUZZ_REQUIRE(old->second == contents, "add-track changed a file of the map");
    } else if (contents != "<folder>") {
      FUZZ_REQUIRE(!track, "add-track wrote more than one file");
      track = contents;
    }
  }
  FUZZ_REQUIRE(track.has_value(), "add-track wrote no track");
  const int64_t rows = CheckRows(*track, MapLengths(), minimumFields);
  const std::string said = ": " + std::to_string(rows) + (rows == 1 ? " row\n" : " rows\n");
  FUZZ_REQUIRE(run.out.ends_with(said), "add-track reports another number of rows");
  return WrittenTrack{*track, rows};
}

}  // namespace strandelia::fuzz
