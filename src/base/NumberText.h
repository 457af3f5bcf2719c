#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace strandelia {

// Numbers are held in extended precision, as the data files are read.
using Number = long double;

namespace number_text {
// Set once at start; read for every value of a track, so read inline.
inline char gDecimalSeparator = '.';
}  // namespace number_text

// The decimal separator of the user's regional settings.
inline char DecimalSeparator() {
  return number_text::gDecimalSeparator;
}
void SetDecimalSeparator(char separator);
// Reads the separator from the environment's locale (LC_NUMERIC) once at program start.
void UseLocaleDecimalSeparator();

// Number text: optional blanks and sign, digits with the decimal separator, an optional
// exponent ("E" or "e", optional sign, digits) and optional trailing blanks; nothing else.
std::optional<Number> ParseNumber(std::string_view text);

// The usual number text, read exactly: an optional "-", then digits with an optional fraction
// after the decimal separator, and nothing else.
struct PlainDecimal {
  bool negative = false;
  uint64_t mantissa = 0;   // every digit, as one whole number
  int fractionDigits = 0;  // how many of them follow the separator
};

// False for any other text and for more than maxDigits digits (at most 19, which the mantissa
// holds). Inline: it runs for every value of a track.
inline bool ReadPlainDecimal(std::string_view text, int maxDigits, PlainDecimal& decimal) {
  const char* at = text.data();
  const char* const end = at + text.size();
  const bool negative = at < end && *at == '-';
  if (negative) ++at;
  uint64_t mantissa = 0;
  int digits = 0;
  int fractionDigits = 0;
  for (; at < end; ++at) {
    const uint32_t digit = static_cast<uint32_t>(static_cast<unsigned char>(*at)) - '0';
    if (digit > 9) break;
    mantissa = mantissa * 10 + digit;
    ++digits;
  }
  if (at < end && *at == DecimalSeparator()) {
    for (++at; at < end; ++at) {
      const uint32_t digit = static_cast<uint32_t>(static_cast<unsigned char>(*at)) - '0';
      if (digit > 9) break;
      mantissa = mantissa * 10 + digit;
      ++digits;
      ++fractionDigits;
    }
  }
  if (at != end || digits == 0 || digits > maxDigits) return false;
  decimal = {negative, mantissa, fractionDigits};
  return true;
}

inline Number NumberOr(std::string_view text, Number fallback) {
  return ParseNumber(text).value_or(fallback);
}

// General number format: up to 15 significant digits, no trailing zeros, the locale's decimal
// separator; scientific notation below 0.0001 or beyond 15 integer digits.
std::string FormatGeneral(Number value);

}  // namespace strandelia
