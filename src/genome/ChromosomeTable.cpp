#include "genome/ChromosomeTable.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "base/Fields.h"
#include "base/IntegerText.h"
#include "base/Interruption.h"
#include "base/Saturating.h"
#include "base/TextCase.h"

namespace strandelia {

int PrepareChromosomeTable(LineList& table) {
  // Dropped in one pass: a deletion per blank line would cost the table's length each.
  std::vector<bool> blank(static_cast<size_t>(table.Count()));
  for (int i = 0; i < table.Count(); ++i) {
    ThrowIfInterrupted();
    blank[static_cast<size_t>(i)] = Trim(table[i]).empty();
  }
  table.DeleteMarked(blank);
  const int count = table.Count();
  table.Insert(0, "#");
  return count;
}

void BuildChromosomeLookup(const LineList& table, int chromosomeCount, ChromosomeLookup& lookup) {
  // Lines that carry a name, first one kept, as a name lookup in the table finds them.
  NameIndex tableLines;
  for (int i = 0; i < table.Count(); ++i) {
    ThrowIfInterrupted();
    if (table[i].find('=') != std::string::npos) tableLines.Add(NameOf(table[i]), i);
  }
  lookup.lengths.assign(static_cast<size_t>(chromosomeCount) + 1, 0);
  lookup.ids.assign(1, std::string());
  lookup.numbers.Clear();
  for (int i = 1; i <= chromosomeCount; ++i) {
    ThrowIfInterrupted();
    const std::string_view id = NameOf(table[i]);
    lookup.ids.emplace_back(id);
    lookup.numbers.Add(id, i);
    if (const auto line = tableLines.Find(id)) {
      const std::string& text = table[*line];
      lookup.lengths[static_cast<size_t>(i)] =
          IntegerOr(std::string_view(text).substr(text.find('=') + 1), 0);
    }
  }
}

int32_t WholeRangeEnd(int32_t longestLength) {
  // Clamped so that the end of the range stays a 32-bit value.
  return ClampToInt32((int64_t{longestLength} / 1000 + 1) * 1000);
}

}  // namespace strandelia
