#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace strandelia {

// The 32-bit value nearest to value.
constexpr int32_t ClampToInt32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// value + delta, held at the 32-bit limits instead of wrapping.
constexpr int32_t SaturatedAdd(int32_t value, int64_t delta) {
  return ClampToInt32(int64_t{value} + delta);
}

}  // namespace strandelia
