#pragma once

#include <optional>
#include <string_view>

namespace strandelia {

// Numbers are held in extended precision, as the data files are read.
using Number = long double;

// The decimal separator of the user's regional settings.
char DecimalSeparator();
void SetDecimalSeparator(char separator);
// Reads the separator from the environment's locale (LC_NUMERIC) once at program start.
void UseLocaleDecimalSeparator();

// Number text: optional blanks and sign, digits with the decimal separator, an optional
// exponent ("E" or "e", optional sign, digits) and optional trailing blanks; nothing else.
std::optional<Number> ParseNumber(std::string_view text);

inline Number NumberOr(std::string_view text, Number fallback) {
  return ParseNumber(text).value_or(fallback);
}

// General number format: up to 15 significant digits, no trailing zeros, the locale's decimal
// separator; scientific notation below 0.0001 or beyond 15 integer digits.
std::string FormatGeneral(Number value);

}  // namespace strandelia
