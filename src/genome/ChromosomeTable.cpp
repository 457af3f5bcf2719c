#include "genome/ChromosomeTable.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "text/Fields.h"
#include "text/IntegerText.h"
#include "text/Interruption.h"
#include "text/TextCase.h"

namespace strandelia {

int PrepareChromosomeTable(LineList& fslScaf) {
  // Dropped in one pass: a deletion per blank line would cost the table's length each.
  std::vector<bool> blank(static_cast<size_t>(fslScaf.Count()));
  for (int i = 0; i < fslScaf.Count(); ++i) {
    ThrowIfInterrupted();
    blank[static_cast<size_t>(i)] = Trim(fslScaf[i]).empty();
  }
  fslScaf.DeleteMarked(blank);
  const int count = fslScaf.Count();
  fslScaf.Insert(0, "#");
  return count;
}

void BuildIdNumbers(const LineList& fslScaf, int chromosomeCount, LineList& fslidnum,
                    ChromosomeLookup& lookup) {
  // Lines that carry a name, first one kept, as a name lookup in the table finds them.
  NameIndex tableLines;
  for (int i = 0; i < fslScaf.Count(); ++i) {
    ThrowIfInterrupted();
    if (fslScaf[i].find('=') != std::string::npos) tableLines.Add(NameOf(fslScaf[i]), i);
  }
  lookup.lengths.assign(static_cast<size_t>(chromosomeCount) + 1, 0);
  lookup.numbers.Clear();
  for (int i = 1; i <= chromosomeCount; ++i) {
    ThrowIfInterrupted();
    const std::string_view id = NameOf(fslScaf[i]);
    fslidnum.Add(std::string(id) + "=" + std::to_string(i));
    lookup.numbers.Add(id, i);
    if (const auto line = tableLines.Find(id)) {
      const std::string& text = fslScaf[*line];
      lookup.lengths[static_cast<size_t>(i)] =
          IntegerOr(std::string_view(text).substr(text.find('=') + 1), 0);
    }
  }
}

int32_t WholeRangeEnd(int32_t longestLength) {
  const int64_t end = (int64_t{longestLength} / 1000 + 1) * 1000;
  // Clamped so that the end of the range stays a 32-bit value.
  return static_cast<int32_t>(std::min<int64_t>(end, std::numeric_limits<int32_t>::max()));
}

std::string_view ChromosomeId(const LineList& fslidnum, int number) {
  return NameOf(fslidnum[number - 1]);
}

}  // namespace strandelia
