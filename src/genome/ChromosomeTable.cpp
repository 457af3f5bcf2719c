#include "genome/ChromosomeTable.h"

#include <algorithm>
#include <limits>
#include <string>

#include "text/Fields.h"
#include "text/IntegerText.h"
#include "text/TextCase.h"

namespace strandelia {

int PrepareChromosomeTable(LineList& fslScaf) {
  for (int i = fslScaf.Count() - 1; i >= 0; --i) {
    if (Trim(fslScaf[i]).empty()) fslScaf.Delete(i);
  }
  const int count = fslScaf.Count();
  fslScaf.Insert(0, "#");
  return count;
}

int32_t ChromosomeLength(const LineList& fslScaf, std::string_view id) {
  return IntegerOr(fslScaf.ValueOf(id), 0);
}

void BuildIdNumbers(const LineList& fslScaf, int chromosomeCount, LineList& fslidnum,
                    std::vector<int32_t>& lengths) {
  lengths.assign(static_cast<size_t>(chromosomeCount) + 1, 0);
  for (int i = 1; i <= chromosomeCount; ++i) {
    const std::string_view id = NameOf(fslScaf[i]);
    fslidnum.Add(std::string(id) + "=" + std::to_string(i));
    lengths[static_cast<size_t>(i)] = ChromosomeLength(fslScaf, id);
  }
}

int32_t WholeRangeEnd(int32_t longestLength) {
  const int64_t end = (int64_t{longestLength} / 1000 + 1) * 1000;
  // Clamped so that the end of the range stays a 32-bit value.
  return static_cast<int32_t>(std::min<int64_t>(end, std::numeric_limits<int32_t>::max()));
}

int ChromosomeNumber(const LineList& fslidnum, std::string_view id) {
  return IntegerOr(fslidnum.ValueOf(id), 0);
}

std::string_view ChromosomeId(const LineList& fslidnum, int number) {
  return NameOf(fslidnum[number - 1]);
}

}  // namespace strandelia
