#include "import/MapChromosomes.h"

#include "base/Format.h"
#include "base/UserError.h"
#include "genome/ChromosomeTable.h"
#include "import/Coordinates.h"
#include "system/FileIo.h"
#include "system/LineList.h"

namespace strandelia {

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
  return chromosomes;
}

void MapChromosomes::Add(std::string_view id, int64_t length) {
  fIds.Add(id, Count());
  fLengths.push_back(length);
}

int64_t MapChromosomes::LengthOf(std::string_view id) const {
  const std::optional<int> index = fIds.Find(id);
  return index ? fLengths[static_cast<size_t>(*index)] : 0;
}

std::string ChromosomeFilter::DescribePastEnd(std::string_view id, int64_t end, int64_t length) {
  return "ends at " + std::to_string(end) + ", past the end of " + std::string(id) + " (" +
         std::to_string(length) + " nt)";
}

std::string ChromosomeFilter::Report() const {
  if (fSkippedRows == 0) return "";
  std::string text = Counted(fSkippedRows, "row", "rows") +
                     " on chromosomes the map does not have " +
                     (fSkippedRows == 1 ? "was" : "were") + " left out:";
  // A file of another assembly can name thousands of sequences; the first ones tell enough.
  constexpr size_t kNamesShown = 20;
  const char* separator = " ";
  size_t shown = 0;
  for (const auto& [id, count] : fSkipped) {
    if (shown++ == kNamesShown) {
      text += " and " + std::to_string(fSkipped.size() - kNamesShown) + " more";
      break;
    }
    text += separator + id + " (" + std::to_string(count) + ")";
    separator = ", ";
  }
  return text;
}

}  // namespace strandelia
