#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace strandelia {

// A labelled tick of the ruler, at a nucleotide position.
struct RulerTick {
  int64_t position;
  std::string label;  // "150 kb", "1.5 Mb", "800 bp"
};

// The ruler's step for a range of span nucleotides shown over width units, with ticks at least
// minSpacing units apart: 1, 2 or 5 times a power of ten.
int64_t RulerStep(int64_t span, double width, double minSpacing);

// The label of a tick at position, in the unit that suits the step, with as many decimals as
// the step needs.
std::string RulerLabel(int64_t position, int64_t step);

// The ticks at the multiples of the step within [first, last].
std::vector<RulerTick> RulerTicks(int32_t first, int32_t last, double width, double minSpacing);

}  // namespace strandelia
