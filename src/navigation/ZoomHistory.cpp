#include "navigation/ZoomHistory.h"

#include <string>
#include <vector>

#include "text/Fields.h"
#include "text/IntegerText.h"

namespace strandelia {

void RecordZoom(LineList& fslZoomed, int32_t first, int32_t last) {
  fslZoomed.Add(std::to_string(first) + "\t" + std::to_string(last));
}

UndoneZoom UndoZoom(LineList& fslZoomed) {
  if (!fslZoomed.Empty()) fslZoomed.Delete(fslZoomed.Count() - 1);
  if (fslZoomed.Empty()) return {false, std::nullopt};
  const std::vector<std::string_view> fields = SplitFields(fslZoomed[fslZoomed.Count() - 1], '\t');
  if (fields.size() != 2) return {true, std::nullopt};
  return {true, std::make_pair(IntegerOr(fields[0], 0), IntegerOr(fields[1], 0))};
}

}  // namespace strandelia
