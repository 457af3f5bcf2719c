#pragma once

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/ByteScan.h"

namespace strandelia {

// The viewer reads positions as signed 32-bit integers.
constexpr int64_t kLastPosition = 2147483647;

// Plain decimal digits, nothing else (no sign, no blanks): the coordinates of the standard
// formats. Nothing when the text is not such a number or does not fit 63 bits.
inline std::optional<int64_t> ParseCount(std::string_view text) {
  if (text.empty() || text.size() > 18) return std::nullopt;
  int64_t value = 0;
  for (char c : text) {
    const auto digit = static_cast<unsigned>(static_cast<unsigned char>(c)) - '0';
    if (digit > 9) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

// As ParseCount, for text inside a buffer readable up to readableEnd: a number of up to eight
// digits with eight bytes readable at its start is read a word at a time.
inline std::optional<int64_t> ParseCount(std::string_view text, const char* readableEnd) {
  if constexpr (bytescan::kWordDigits) {
    if (!text.empty() && text.size() <= 8 && readableEnd - text.data() >= 8) {
      const int count = bytescan::LeadingDigitCount(text.data());
      if (static_cast<size_t>(count) < text.size()) return std::nullopt;
      return bytescan::DigitsValue(text.data(), static_cast<int>(text.size()));
    }
  }
  return ParseCount(text);
}

// BED counts from 0 and leaves the end out: [s, e) is s + 1 to e in the map's counting. An
// empty interval [s, s) marks the site after nucleotide s and is written as that nucleotide.
struct MapSpan {
  int64_t start;
  int64_t end;
};
inline MapSpan SpanOfBedInterval(int64_t start, int64_t end) {
  const int64_t first = end == start ? std::max<int64_t>(start, 1) : start + 1;
  return {first, end == start ? first : end};
}

// "+", "-", "." or "?": the strands an annotation may give.
inline bool IsStrand(std::string_view text) {
  return text == "+" || text == "-" || text == "." || text == "?";
}

// A decimal number as the standard formats write it, always with "." (never the locale's).
inline std::optional<double> ParseDecimal(std::string_view text) {
  if (!text.empty() && text[0] == '+') {
    text.remove_prefix(1);
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) return std::nullopt;  // "+-2"
  }
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
    return std::nullopt;
  }
  return value;
}

}  // namespace strandelia
