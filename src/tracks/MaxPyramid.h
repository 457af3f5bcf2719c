#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace strandelia {

// The greatest value over blocks of 16, 256, 4096 ... consecutive values of an array, so that
// the last value reaching a bound before an index is found in a few dozen steps however long
// the array is. The array itself is not kept: callers pass it to every query.
class MaxPyramid {
 public:
  static constexpr size_t kFanOut = 16;

  // The greatest of each kFanOut values of values[0, count), the last group perhaps shorter, into
  // maxima[0, ceil(count / kFanOut)).
  static void GroupMaxima(const int32_t* values, size_t count, int32_t* maxima);

  // Builds the pyramid of more than kFanOut values from their GroupMaxima, which a caller takes
  // while it reads the values for its own ends too.
  void BuildFromMaxima(std::vector<int32_t> maxima);
  // The largest p < before with values[p] >= bound, or -1 when there is none.
  int64_t LastAtLeast(const int32_t* values, size_t before, int32_t bound) const;
  size_t MemoryBytes() const;

 private:
  // fLevels[0][j] is the greatest of values[16j .. 16j + 15], fLevels[1] the same over
  // fLevels[0], and so on up to a level of at most kFanOut entries.
  std::vector<std::vector<int32_t>> fLevels;
};

}  // namespace strandelia
