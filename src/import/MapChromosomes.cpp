#include "import/MapChromosomes.h"

#include "base/Format.h"
#include "base/UserError.h"
#include "genome/AliasFile.h"
#include "genome/ChromosomeTable.h"
#include "import/Coordinates.h"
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
    if (shown == kNamesShown) {
      listed += " and " + std::to_string(items.size() - kNamesShown) + " more";
      break;
    }
    if (shown++ > 0) listed += ", ";
    listed += text(item);
  }
  return listed;
}

}  // namespace

MapChromosomes MapChromosomes::Load(const std::string& folder) {
  const std::string file = folder + "/_data/chromosomes";
  if (!FileExists(file, PathForm::AsGiven)) {
    throw UserError("\"" + folder + "\" holds no map: _data/chromosomes is missing");
  }
  LineList table;
  table.LoadFromFile(file, PathForm::AsGiven);
  const int count = PrepareChromosomeTable(table);
  ChromosomeLookup lookup;
  BuildChromosomeLookup(table, count, lookup);
  MapChromosomes chromosomes;
  for (size_t n = 1; n < lookup.ids.size(); ++n) {
    // The viewer draws no row of a chromosome whose length it cannot read: none is checked.
    const int64_t length = lookup.lengths[n];
    chromosomes.Add(lookup.ids[n], length > 0 ? length : kLastPosition);
  }
  AddAliasFile(folder + "/_data/aliases", PathForm::AsGiven, chromosomes.fNames);
  return chromosomes;
}

void MapChromosomes::Add(std::string_view id, int64_t length) {
  fIds.emplace_back(id);
  fLengths.push_back(length);
  fNames.AddId(id, Count());
}

void MapChromosomes::AddAliases(const LineList& aliases) {
  fNames.AddAliases(aliases);
}

std::string MapChromosomes::Listed() const {
  return FirstOnes(fIds, [](const std::string& id) { return id; });
}

int ChromosomeFilter::Resolve(std::string_view name) {
  const int number = fChromosomes.NumberOf(name);
  if (number != 0 && fChromosomes.IdOf(number) != name) {
    fRenamed.emplace(std::string(name), fChromosomes.IdOf(number));
  }
  return number;
}

std::string ChromosomeFilter::DescribePastEnd(std::string_view name, int64_t end, int64_t length) {
  return "ends at " + std::to_string(end) + ", past the end of " + std::string(name) + " (" +
         std::to_string(length) + " nt)";
}

std::string ChromosomeFilter::Report() const {
  if (fSkippedRows == 0) return "";
  return Counted(fSkippedRows, "row", "rows") + " on chromosomes the map does not have " +
         (fSkippedRows == 1 ? "was" : "were") +
         " left out: " + FirstOnes(fSkipped, [](const auto& skipped) {
           return skipped.first + " (" + std::to_string(skipped.second) + ")";
         });
}

std::string ChromosomeFilter::Renamed() const {
  if (fRenamed.empty()) return "";
  return "read as the map's chromosomes: " + FirstOnes(fRenamed, [](const auto& renamed) {
           return renamed.first + " \u2192 " + renamed.second;
         });
}

}  // namespace strandelia
