#include "import/MapChromosomes.h"

#include "base/Fields.h"
#include "base/TextCase.h"
#include "base/UserError.h"
#include "system/FileIo.h"
#include "system/LineList.h"

namespace strandelia {

MapChromosomes MapChromosomes::Load(const std::string& folder) {
  const std::string file = folder + "/_data/chromosomes";
  if (!FileExists(file, PathForm::AsGiven)) {
    throw UserError("\"" + folder + "\" holds no map: _data/chromosomes is missing");
  }
  LineList lines;
  lines.LoadFromFile(file, PathForm::AsGiven);
  MapChromosomes chromosomes;
  for (const std::string& line : lines) {
    if (!Trim(line).empty()) chromosomes.Add(NameOf(line));
  }
  return chromosomes;
}

void MapChromosomes::Add(std::string_view id) {
  fIds.Add(id, fCount++);
}

std::string ChromosomeFilter::Report() const {
  if (fSkippedRows == 0) return "";
  std::string text = std::to_string(fSkippedRows) + (fSkippedRows == 1 ? " row" : " rows") +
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
