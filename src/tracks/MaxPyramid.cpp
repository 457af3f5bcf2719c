#include "tracks/MaxPyramid.h"

#include <algorithm>

namespace strandelia {
namespace {

// The last index in [from, to) whose value reaches bound, or -1.
int64_t LastInRange(const int32_t* values, size_t from, size_t to, int32_t bound) {
  for (size_t p = to; p > from; --p) {
    if (values[p - 1] >= bound) return static_cast<int64_t>(p - 1);
  }
  return -1;
}

}  // namespace

void MaxPyramid::GroupMaxima(const int32_t* values, size_t count, int32_t* maxima) {
  // Whole groups take the greatest of a fixed count, which compiles to no branch per value.
  const size_t whole = count / kFanOut;
  for (size_t j = 0; j < whole; ++j) {
    const int32_t* group = values + j * kFanOut;
    int32_t greatest = group[0];
    for (size_t k = 1; k < kFanOut; ++k) greatest = std::max(greatest, group[k]);
    maxima[j] = greatest;
  }
  if (whole * kFanOut < count)
    maxima[whole] = *std::max_element(values + whole * kFanOut, values + count);
}

void MaxPyramid::BuildFromMaxima(std::vector<int32_t> maxima) {
  fLevels.clear();
  fLevels.push_back(std::move(maxima));
  while (fLevels.back().size() > kFanOut) {
    const std::vector<int32_t>& below = fLevels.back();
    std::vector<int32_t> level((below.size() + kFanOut - 1) / kFanOut);
    GroupMaxima(below.data(), below.size(), level.data());
    fLevels.push_back(std::move(level));
  }
}

int64_t MaxPyramid::LastAtLeast(const int32_t* values, size_t before, int32_t bound) const {
  // Level 0 is the values themselves and level L + 1 summarises level L. An entry j of level L
  // below before / 16^L covers values that all lie before the index.
  const auto entries = [&](size_t level) {
    return level == 0 ? values : fLevels[level - 1].data();
  };
  size_t index = before;
  for (size_t level = 0;; ++level) {
    const bool top = level == fLevels.size();
    const size_t from = top ? 0 : index / kFanOut * kFanOut;
    int64_t found = LastInRange(entries(level), from, index, bound);
    if (found >= 0) {
      for (size_t down = level; down > 0; --down) {
        const size_t first = static_cast<size_t>(found) * kFanOut;
        found = LastInRange(entries(down - 1), first, first + kFanOut, bound);
      }
      return found;
    }
    if (top) return -1;
    index /= kFanOut;
  }
}

size_t MaxPyramid::MemoryBytes() const {
  size_t bytes = 0;
  for (const auto& level : fLevels) bytes += level.capacity() * sizeof(int32_t);
  return bytes;
}

}  // namespace strandelia
