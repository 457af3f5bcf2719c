/*
 * Builds strings with printf-style formatting, and writes integers with their digits grouped by
 * thousands.
 */
#include "base/Format.h"

#include <cstdarg>
#include <cstdio>

namespace strandelia {

std::string Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  // vsnprintf uses up a va_list, so this sizing pass runs on a copy and args stays intact for the
  // second pass. A negative result, meaning a format error, or a zero result leaves the string
  // empty.
  const int size = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string result;
  if (size > 0) {
    result.resize(static_cast<size_t>(size));
    // size() + 1 lets vsnprintf write its NUL into the terminator slot that std::string keeps
    // after its last character.
    std::vsnprintf(result.data(), result.size() + 1, format, args);
  }
  va_end(args);
  return result;
}

std::string GroupedDigits(long long value) {
  const std::string digits = std::to_string(value);
  const size_t sign = value < 0 ? 1 : 0;
  std::string grouped = digits.substr(0, sign);
  for (size_t i = sign; i < digits.size(); ++i) {
    // For -1234567 the digits are "-1234567" with a sign of 1. Commas go in where 6 and 3 digits
    // remain, giving "-1,234,567".
    if (i > sign && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

}  // namespace strandelia
