#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/UserError.h"

namespace strandelia {

// "FILE:LINE: what is wrong", the one form every conversion error takes.
[[noreturn]] inline void ThrowLineError(const std::string& file, int64_t line,
                                        std::string_view what) {
  throw UserError(file + ":" + std::to_string(line) + ": " + std::string(what));
}

// A field quoted in a message, cut short when it is long.
inline std::string Quoted(std::string_view text) {
  constexpr size_t kLongest = 40;
  const bool cut = text.size() > kLongest;
  std::string quoted(1, '"');
  quoted.append(text.substr(0, kLongest)).append(cut ? "...\"" : "\"");
  return quoted;
}

}  // namespace strandelia
