#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace strandelia {

// Integer text: optional leading blanks, optional sign, then decimal digits or hexadecimal
// digits after "$", "x", "X", "0x" or "0X". The whole text must be used and the value must
// fit a signed 32-bit integer.
std::optional<int32_t> ParseInteger(std::string_view text);

inline int32_t IntegerOr(std::string_view text, int32_t fallback) {
  return ParseInteger(text).value_or(fallback);
}

}  // namespace strandelia
