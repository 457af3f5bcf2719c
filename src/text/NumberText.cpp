/*
 * Converts numbers to and from text with one program-wide decimal separator, kept in
 * gDecimalSeparator and set directly or taken from the locale. ParseNumber checks the syntax by
 * hand and rewrites the text with "." for std::from_chars. FormatGeneral rebuilds a fixed
 * scientific rendering with that separator.
 */
#include "text/NumberText.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <string>

namespace strandelia {
namespace {

char gDecimalSeparator = '.';

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

char DecimalSeparator() {
  return gDecimalSeparator;
}

void SetDecimalSeparator(char separator) {
  gDecimalSeparator = separator;
}

void UseLocaleDecimalSeparator() {
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // The name is copied because the next setlocale call can overwrite the string it points to. The
  // previous locale is restored below, so only the separator is taken, and only when it is a
  // single byte.
  const std::string saved = previous != nullptr ? previous : "C";
  if (std::setlocale(LC_NUMERIC, "") != nullptr) {
    const std::lconv* conv = std::localeconv();
    if (conv != nullptr && conv->decimal_point != nullptr && conv->decimal_point[0] != '\0' &&
        conv->decimal_point[1] == '\0') {
      gDecimalSeparator = conv->decimal_point[0];
    }
  }
  std::setlocale(LC_NUMERIC, saved.c_str());
}

std::optional<Number> ParseNumber(std::string_view text) {
  // Rewritten into the C form that from_chars reads, after checking the syntax ourselves.
  char buffer[128];
  size_t out = 0;
  size_t i = 0;
  const size_t n = text.size();
  // Counts past the buffer without writing, so text too long for it shows below as out beyond the
  // buffer size.
  auto put = [&](char c) {
    if (out < sizeof buffer) buffer[out] = c;
    ++out;
  };
  while (i < n && text[i] == ' ') ++i;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') put('-');
    ++i;
  }
  size_t digits = 0;
  while (i < n && IsDigit(text[i])) {
    put(text[i++]);
    ++digits;
  }
  if (i < n && text[i] == gDecimalSeparator) {
    put('.');
    ++i;
    while (i < n && IsDigit(text[i])) {
      put(text[i++]);
      ++digits;
    }
  }
  // At least one digit is needed on either side of the separator, so ".5" and "5." pass but a lone
  // separator does not.
  if (digits == 0) return std::nullopt;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    put('e');
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) put(text[i++]);
    size_t exponentDigits = 0;
    while (i < n && IsDigit(text[i])) {
      put(text[i++]);
      ++exponentDigits;
    }
    if (exponentDigits == 0) return std::nullopt;
  }
  while (i < n && text[i] == ' ') ++i;
  if (i != n) return std::nullopt;
  if (out > sizeof buffer) {
    // Absurdly long digit strings: let the C library read them.
    std::string longText(text);
    for (char& c : longText) {
      if (c == gDecimalSeparator) c = '.';
    }
    return std::strtold(longText.c_str(), nullptr);
  }
  Number value = 0;
  // With separator ",", " -1,5e3 " has become "-1.5e3" and reads as -1500. A "+" sign was dropped
  // and a "-" kept.
  const auto result = std::from_chars(buffer, buffer + out, value);
  if (result.ec == std::errc::result_out_of_range) {
    // Overflow reads as infinity, underflow as zero, as the hardware would.
    const bool negative = buffer[0] == '-';
    // A negative exponent means underflow, so "1e-5000" gives 0 while "-1e5000" gives minus
    // infinity.
    const bool tiny = std::string_view(buffer, out).find("e-") != std::string_view::npos;
    if (tiny) return negative ? -0.0L : 0.0L;
    return negative ? -HUGE_VALL : HUGE_VALL;
  }
  if (result.ec != std::errc()) return std::nullopt;
  return value;
}

std::string FormatGeneral(Number value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (value == 0) return "0";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.14Le", value);
  // buffer holds [-]d.ddddddddddddddde[+-]xx
  std::string text(buffer);
  const bool negative = text[0] == '-';
  if (negative) text.erase(0, 1);
  const size_t e = text.find('e');
  const int exponent = std::stoi(text.substr(e + 1));
  std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string result = negative ? "-" : "";
  // For example, 1E15 is written "1E15" and 0.00001 is written "1E-5".
  if (exponent < -4 || exponent >= 15) {
    result += digits[0];
    if (digits.size() > 1) {
      result += gDecimalSeparator;
      result += digits.substr(1);
    }
    result += 'E';
    if (exponent < 0) result += '-';
    result += std::to_string(std::abs(exponent));
    return result;
  }
  // For 0.00012 the exponent is -4, giving "0", the separator, three zeros, then "12".
  if (exponent < 0) {
    result += '0';
    result += gDecimalSeparator;
    result += std::string(static_cast<size_t>(-exponent - 1), '0');
    result += digits;
    return result;
  }
  // For 1234.5 the digits are "12345" with exponent 3, so there are four integer digits: "1234",
  // the separator, then "5". For 1E14 the digit "1" is padded with 14 zeros.
  const size_t integerDigits = static_cast<size_t>(exponent) + 1;
  if (digits.size() <= integerDigits) {
    result += digits;
    result += std::string(integerDigits - digits.size(), '0');
  } else {
    result += digits.substr(0, integerDigits);
    result += gDecimalSeparator;
    result += digits.substr(integerDigits);
  }
  return result;
}

}  // namespace strandelia
