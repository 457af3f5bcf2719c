/*
 * Loads a map's chromosome table and aliases into MapChromosomes, which keeps each id, its length
 * and any reason that length is unusable. It throws that reason only when LengthOf is asked for
 * the chromosome. ChromosomeFilter turns the names an input's rows give into the map's ids,
 * caching each lookup. It counts the rows left out and the names read under another name, and
 * builds the hints and reports a run prints at its end.
 */
#include "import/MapChromosomes.h"

#include <algorithm>
#include <utility>

#include "base/Fields.h"
#include "base/NameIndex.h"
#include "base/TextCase.h"

#include "base/Format.h"
#include "base/UserError.h"
#include "genome/AliasFile.h"
#include "genome/ChromosomeTable.h"
#include "import/InputError.h"
#include "system/FileIo.h"
#include "system/LineList.h"

namespace strandelia {
namespace {

// A file of another assembly can name thousands of sequences; the first ones tell enough.
constexpr size_t kNamesShown = 20;

// The texts of the first items, then how many more there are.
template <typename Items, typename Text>
std::string FirstOnes(const Items& items, const Text& text) {
  std::string listed;
  size_t shown = 0;
  for (const auto& item : items) {
    // The check comes before the item is added, so exactly 20 items are all listed with no "more";
    // with 25, 20 are listed, then " and 5 more".
    if (shown == kNamesShown) {
      listed += " and " + std::to_string(items.size() - kNamesShown) + " more";
      break;
    }
    if (shown++ > 0) listed += ", ";
    listed += text(item);
  }
  return listed;
}

// Why each chromosome of the table has no length it can use, by chromosome number: the line that
// gives its length (the first with "=" whose name is its id), or its own line when none does,
// counted as an editor counts the file's lines.
std::vector<std::string> LengthProblems(const std::string& file, const LineList& lines,
                                        const ChromosomeLookup& lookup) {
  // Lookup slots start at 1 with slot 0 unused, so chromosome n's problem goes at n - 1.
  std::vector<std::string> problems(lookup.ids.size() - 1);
  NameIndex lengthLines;
  std::vector<int> ownLines;
  for (int i = 0; i < lines.Count(); ++i) {
    if (lines[i].find('=') != std::string::npos) lengthLines.Add(NameOf(lines[i]), i);
    // The non-blank lines in order; the nth is taken as chromosome n's own line when no "=" line
    // names it.
    if (!Trim(lines[i]).empty()) ownLines.push_back(i);
  }
  for (size_t n = 1; n < lookup.ids.size(); ++n) {
    // Only chromosomes without a positive length get a message.
    if (lookup.lengths[n] > 0) continue;
    // Line numbers are 0-based here; line + 1 gives the editor's count, so index 2 is reported as
    // ":3:".
    const int line = lengthLines.Find(lookup.ids[n]).value_or(ownLines[n - 1]);
    problems[n - 1] = file + ":" + std::to_string(line + 1) + ": the map gives the chromosome " +
                      Quoted(lookup.ids[n]) + " no length: " + Quoted(lines[line]) +
                      " holds no number of nucleotides after \"=\"";
  }
  return problems;
}

}  // namespace

void RequireMap(const std::string& folder) {
  if (!FileExists(folder + "/_data/chromosomes", PathForm::AsGiven)) {
    throw UserError("\"" + folder + "\" holds no map: _data/chromosomes is missing");
  }
}

MapChromosomes MapChromosomes::Load(const std::string& folder) {
  RequireMap(folder);
  const std::string file = folder + "/_data/chromosomes";
  LineList fileLines;
  fileLines.LoadFromFile(file, PathForm::AsGiven);
  // The table is prepared on a copy so that fileLines keeps the file's own lines, which the
  // messages quote and number.
  LineList table = fileLines;
  const int count = PrepareChromosomeTable(table);
  ChromosomeLookup lookup;
  BuildChromosomeLookup(table, count, lookup);
  // Starting at begin() + 1 skips the unused slot 0.
  const bool allHaveLengths = std::all_of(lookup.lengths.begin() + 1, lookup.lengths.end(),
                                          [](int32_t length) { return length > 0; });
  // The viewer draws no row of a chromosome whose length it cannot read: a row on one is refused
  // as the map's fault, rather than taken without a limit.
  const std::vector<std::string> problems =
      allHaveLengths ? std::vector<std::string>() : LengthProblems(file, fileLines, lookup);
  MapChromosomes chromosomes;
  for (size_t n = 1; n < lookup.ids.size(); ++n) {
    // When every length is usable, problems is empty and no chromosome gets a problem text.
    chromosomes.Add(lookup.ids[n], lookup.lengths[n], problems.empty() ? "" : problems[n - 1]);
  }
  // The aliases are read after every id is added.
  AddAliasFile(folder + "/_data/aliases", PathForm::AsGiven, chromosomes.fNames);
  return chromosomes;
}

void MapChromosomes::Add(std::string_view id, int64_t length, std::string lengthProblem) {
  fIds.emplace_back(id);
  fLengths.push_back(length);
  if (!lengthProblem.empty()) {
    // The vector grows only when a problem appears, to the chromosome count so far; earlier
    // entries stay empty, which LengthOf takes as no problem.
    fLengthProblems.resize(fIds.size());
    fLengthProblems.back() = std::move(lengthProblem);
  }
  // Count() now includes this chromosome, so it is its 1-based number.
  fNames.AddId(id, Count());
}

int64_t MapChromosomes::LengthOf(int number) const {
  // Number 1 is index 0.
  const size_t at = static_cast<size_t>(number - 1);
  if (at < fLengthProblems.size() && !fLengthProblems[at].empty()) {
    throw UserError(fLengthProblems[at]);
  }
  return fLengths[at];
}

void MapChromosomes::AddAliases(const LineList& aliases) {
  fNames.AddAliases(aliases);
}

std::string MapChromosomes::Listed() const {
  return FirstOnes(fIds, [](const std::string& id) { return id; });
}

int ChromosomeFilter::Resolve(std::string_view name) {
  const int number = fChromosomes.NumberOf(name);
  // A name that resolves to a chromosome but is not its id is recorded for Renamed.
  if (number != 0 && fChromosomes.IdOf(number) != name) {
    fRenamed.emplace(std::string(name), fChromosomes.IdOf(number));
  }
  return number;
}

std::string ChromosomeFilter::DescribePastEnd(std::string_view name, int64_t end, int64_t length) {
  return "ends at " + std::to_string(end) + ", past the end of " + std::string(name) + " (" +
         std::to_string(length) + " nt)";
}

std::string MapChromosomes::IdOfLength(int64_t length) const {
  const auto first = std::find(fLengths.begin(), fLengths.end(), length);
  // A second match after the first means the length is not unique, so no id is given.
  if (first == fLengths.end() || std::find(first + 1, fLengths.end(), length) != fLengths.end()) {
    return "";
  }
  return fIds[static_cast<size_t>(first - fLengths.begin())];
}

std::string ChromosomeFilter::AliasHint() const {
  // Two names of one length could be either chromosome.
  std::map<int64_t, int> namesOfLength;
  // Counts how many skipped names share each noted input length.
  for (const auto& [name, rows] : fSkipped) {
    if (const auto length = fLengths.find(name); length != fLengths.end()) {
      ++namesOfLength[length->second];
    }
  }
  std::vector<std::string> lines;
  for (const auto& [name, rows] : fSkipped) {
    const auto length = fLengths.find(name);
    // Skipped names with no noted length are passed over, and so are those sharing a length with
    // another skipped name. With lengths 100, 100 and 200, only the 200 one can get a hint.
    if (length == fLengths.end() || namesOfLength[length->second] > 1) continue;
    const std::string id = fChromosomes.IdOfLength(length->second);
    // "<TAB>" is written as that literal text in the hint.
    if (!id.empty()) lines.push_back(id + "<TAB>" + name);
  }
  if (lines.empty()) return "";
  return std::string(
             "to read them as the map's chromosomes of the same length, add to "
             "_data/aliases the ") +
         (lines.size() == 1 ? "line " : "lines ") +
         FirstOnes(lines, [](const std::string& line) { return line; });
}

std::string ChromosomeFilter::Report(std::string_view unit) const {
  if (fSkippedRows == 0) return "";
  const std::string one(unit);
  // The plural is the unit with "s" appended.
  const std::string many = one + "s";
  return Counted(fSkippedRows, one.c_str(), many.c_str()) +
         " on chromosomes the map does not have " + (fSkippedRows == 1 ? "was" : "were") +
         " left out: " + FirstOnes(fSkipped, [](const auto& skipped) {
           // Each skipped name is shown with its row count, in the map's name order.
           return skipped.first + " (" + std::to_string(skipped.second) + ")";
         });
}

std::string ChromosomeFilter::Renamed() const {
  if (fRenamed.empty()) return "";
  return "read as the map's chromosomes: " + FirstOnes(fRenamed, [](const auto& renamed) {
           // Each entry reads the input's name, an arrow, then the map's id.
           return renamed.first + " \u2192 " + renamed.second;
         });
}

}  // namespace strandelia
