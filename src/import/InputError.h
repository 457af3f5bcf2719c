#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/Encoding.h"
#include "base/UserError.h"

namespace strandelia {

// "FILE:LINE: what is wrong", the one form every conversion error takes.
[[noreturn]] inline void ThrowLineError(const std::string& file, int64_t line,
                                        std::string_view what) {
  throw UserError(file + ":" + std::to_string(line) + ": " + std::string(what));
}

// The length of the longest start of text, at most limit bytes long, that ends between two
// characters. A byte that starts no valid UTF-8 sequence counts as a character of its own.
inline size_t CharactersWithin(std::string_view text, size_t limit) {
  size_t end = 0;
  while (end < text.size()) {
    const size_t next = end + std::max<size_t>(1, Utf8SequenceAt(text, end));
    if (next > limit) break;
    end = next;
  }
  return end;
}

// A field quoted in a message, cut short when it is long.
inline std::string Quoted(std::string_view text) {
  constexpr size_t kLongest = 40;
  const bool cut = text.size() > kLongest;
  std::string quoted(1, '"');
  quoted.append(text.substr(0, CharactersWithin(text, kLongest))).append(cut ? "...\"" : "\"");
  return quoted;
}

}  // namespace strandelia
