/*
 * Reads and writes number text with the separator held in gDecimalSeparator. ParseNumber first
 * tries the strict plain-decimal reader. Otherwise a scanner gathers up to 19 significant digits
 * and a decimal power. When these are exact and the power is within 27, one multiply or divide by
 * an exact power of ten gives the value. Anything else goes to strtold_l in the C locale.
 * FormatGeneral prints 15 significant digits with snprintf and arranges them in fixed or E
 * notation.
 */
#include "base/NumberText.h"

#include <locale.h>

#include <array>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace strandelia {
namespace {

using number_text::gDecimalSeparator;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

void SetDecimalSeparator(char separator) {
  gDecimalSeparator = separator;
}

void UseLocaleDecimalSeparator() {
  // A null locale only queries. The name is copied because the next setlocale call may overwrite
  // the string it returns.
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  const std::string saved = previous != nullptr ? previous : "C";
  // Switches LC_NUMERIC to the environment's setting just long enough to read its separator, and
  // restores the saved one below.
  if (std::setlocale(LC_NUMERIC, "") != nullptr) {
    const std::lconv* conv = std::localeconv();
    // Only a one-character decimal point is taken. An empty or longer one leaves the separator as
    // it was.
    if (conv != nullptr && conv->decimal_point != nullptr && conv->decimal_point[0] != '\0' &&
        conv->decimal_point[1] == '\0') {
      gDecimalSeparator = conv->decimal_point[0];
    }
  }
  std::setlocale(LC_NUMERIC, saved.c_str());
}

namespace {

// Powers of ten that a long double holds exactly (5^27 still fits its 64-bit mantissa).
constexpr int kMaxExactPower = 27;

Number ExactPowerOfTen(int power) {
  // Built on the first call. Callers keep power within 0 to 27: at most 18 fraction digits, or a
  // range checked by ParseNumber.
  static const auto table = [] {
    std::array<Number, kMaxExactPower + 1> powers{};
    Number p = 1;
    for (Number& each : powers) {
      each = p;
      p *= 10;
    }
    return powers;
  }();
  return table[static_cast<size_t>(power)];
}

// The slow but exact reading, for what the fast path cannot do exactly. The C library's reader
// is used in the C locale: std::from_chars reports every subnormal value as out of range, which
// would turn it into 0. Overflow gives an infinity and underflow 0, with their signs.
std::optional<Number> ReadExactly(std::string_view text, size_t begin, size_t end) {
  static const locale_t cLocale = ::newlocale(LC_ALL_MASK, "C", locale_t{});
  std::string buffer(text.substr(begin, end - begin));
  for (char& c : buffer) {
    // The C locale's reader knows only '.', so the configured separator is swapped in a copy.
    if (c == gDecimalSeparator) c = '.';
  }
  char* stop = nullptr;
  const Number value = ::strtold_l(buffer.c_str(), &stop, cLocale);
  // Anything strtold_l leaves unread makes the text no number.
  if (stop != buffer.c_str() + buffer.size()) return std::nullopt;
  return value;
}

// The usual number text read without the general reader's bookkeeping; false leaves the text to
// that reader. Eighteen digits fit the mantissa exactly and their power of ten is exact, as in
// its fast path.
bool ReadPlainNumber(std::string_view text, Number& value) {
  PlainDecimal decimal;
  // Example: "-12.5" gives mantissa 125 and one fraction digit, so 125 / 10 is negated to -12.5.
  if (!ReadPlainDecimal(text, 18, decimal)) return false;
  value = static_cast<Number>(decimal.mantissa);
  if (decimal.fractionDigits > 0) value /= ExactPowerOfTen(decimal.fractionDigits);
  if (decimal.negative) value = -value;
  return true;
}

}  // namespace

std::optional<Number> ParseNumber(std::string_view text) {
  // Blanks, '+', exponents and more than 18 digits fail the plain reader and fall through to the
  // scanner.
  if (Number value; ReadPlainNumber(text, value)) return value;
  size_t i = 0;
  const size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;
  const size_t begin = i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  uint64_t mantissa = 0;
  int significant = 0;
  int scale = 0;  // decimal exponent of the mantissa's last digit
  bool exact = true;
  size_t digits = 0;
  auto take = [&](char c, bool fraction) {
    ++digits;
    // Leading zeros use none of the 19 digits, but a zero after the separator still lowers the
    // scale: "0.005" ends with mantissa 5 and scale -3.
    if (mantissa == 0 && c == '0') {
      if (fraction) --scale;
      return;
    }
    if (significant < 19) {
      mantissa = mantissa * 10 + static_cast<uint64_t>(c - '0');
      ++significant;
      if (fraction) --scale;
    } else {
      // Past 19 significant digits, a digit changes neither mantissa nor scale. Marking the number
      // inexact sends it to ReadExactly instead.
      exact = false;
    }
  };
  while (i < n && IsDigit(text[i])) take(text[i++], false);
  if (i < n && text[i] == gDecimalSeparator) {
    ++i;
    while (i < n && IsDigit(text[i])) take(text[i++], true);
  }
  // A lone sign or separator has no digits and is no number.
  if (digits == 0) return std::nullopt;
  int exponent = 0;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    size_t exponentDigits = 0;
    while (i < n && IsDigit(text[i])) {
      // The exponent stops growing at six digits, which keeps the int from overflowing; such a
      // power is far outside the exact range and goes to ReadExactly.
      if (exponent < 100000) exponent = exponent * 10 + (text[i] - '0');
      ++i;
      ++exponentDigits;
    }
    if (exponentDigits == 0) return std::nullopt;
    if (negativeExponent) exponent = -exponent;
  }
  const size_t end = i;
  while (i < n && text[i] == ' ') ++i;
  if (i != n) return std::nullopt;
  const int power = scale + exponent;
  // Below 2^63 the mantissa and the power of ten are both exact, so a single rounded operation
  // gives the value: "1.5e3" has mantissa 15 and power 2, and 15 * 100 = 1500.
  if (exact && (mantissa >> 63) == 0 && power >= -kMaxExactPower && power <= kMaxExactPower) {
    Number value = static_cast<Number>(mantissa);
    value = power < 0 ? value / ExactPowerOfTen(-power) : value * ExactPowerOfTen(power);
    return negative ? -value : value;
  }
  // A zero with a large power, such as "-0e999", gives a signed zero without calling the library.
  if (mantissa == 0 && exact) return negative ? -0.0L : 0.0L;
  // The span excludes the surrounding blanks but keeps the sign.
  return ReadExactly(text, begin, end);
}

std::string FormatGeneral(Number value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (value == 0) return "0";
  char buffer[64];
  // One digit, a point and 14 more: 15 significant digits, already rounded. The point is skipped
  // by position, whatever character the C locale prints for it.
  std::snprintf(buffer, sizeof buffer, "%.14Le", value);
  // buffer holds [-]d.ddddddddddddddde[+-]xx
  std::string text(buffer);
  const bool negative = text[0] == '-';
  if (negative) text.erase(0, 1);
  const size_t e = text.find('e');
  // "1.23450000000000e+02" gives exponent 2, and digits "12345" once the trailing zeros are
  // dropped.
  const int exponent = std::stoi(text.substr(e + 1));
  std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string result = negative ? "-" : "";
  // 1.5e20 gives "1.5E20", and 2.5e-5 gives "2.5E-5".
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
  // 0.00123 has exponent -3, which gives "0", the separator, two zeros and "123".
  if (exponent < 0) {
    result += '0';
    result += gDecimalSeparator;
    result += std::string(static_cast<size_t>(-exponent - 1), '0');
    result += digits;
    return result;
  }
  const size_t integerDigits = static_cast<size_t>(exponent) + 1;
  // 1.2e3 has digits "12" and four integer digits, so it is padded to "1200".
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
