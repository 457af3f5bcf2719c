/*
 * Chooses a ruler's step from how many nucleotides a minimum spacing covers, and labels ticks in
 * bp, kb or Mb. RulerTicks calls RulerStep once for the range, then RulerLabel for each multiple
 * of the step inside it.
 */
#include "figures/Ruler.h"

#include <algorithm>

#include "base/Format.h"

namespace strandelia {

int64_t RulerStep(int64_t span, double width, double minSpacing) {
  // least is the nucleotides that minSpacing covers: a span of 1,000,000 over 700 units with
  // spacing 70 needs 100,000, and the step is 100,000. Zero width asks only 1.
  const double least = width > 0 ? static_cast<double>(span) * minSpacing / width : 1;
  for (int64_t power = 1;; power *= 10) {
    for (int64_t multiple : {1, 2, 5}) {
      const int64_t step = multiple * power;
      // Past 2^56 the search stops, before the multiplication could overflow int64.
      if (static_cast<double>(step) >= least || power > int64_t{1} << 56) return step;
    }
  }
}

std::string RulerLabel(int64_t position, int64_t step) {
  if (step < 100) return GroupedDigits(position) + " bp";
  const bool mega = step >= 100000;
  const int64_t unit = mega ? 1000000 : 1000;
  // Decimals follow the step: a step of 500 in kb gives one decimal, so position 1500 reads "1.5
  // kb"; a step of 1000 gives none.
  const int decimals = step >= unit ? 0 : step * 10 >= unit ? 1 : 2;
  return Format("%.*f %s", decimals, static_cast<double>(position) / static_cast<double>(unit),
                mega ? "Mb" : "kb");
}

std::vector<RulerTick> RulerTicks(int32_t first, int32_t last, double width, double minSpacing) {
  std::vector<RulerTick> ticks;
  if (last < first) return ticks;
  const int64_t step = RulerStep(int64_t{last} - first + 1, width, minSpacing);
  // The first multiple of step at or above first: first 150 with step 100 gives 200.
  for (int64_t p = (int64_t{first} + step - 1) / step * step; p <= last; p += step) {
    ticks.push_back({p, RulerLabel(p, step)});
  }
  return ticks;
}

}  // namespace strandelia
