/*
 * Parses signed 32-bit integers from decimal or hexadecimal text. A fast path handles short runs
 * of plain digits. Everything else goes through a full parse that accepts leading spaces, a sign
 * and a hexadecimal prefix.
 */
#include "base/IntegerText.h"

namespace strandelia {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<int32_t> ParseInteger(std::string_view text) {
  // Nearly every position is plain digits; nine of them cannot overflow.
  if (!text.empty() && text.size() <= 9) {
    uint32_t value = 0;
    size_t at = 0;
    for (; at < text.size(); ++at) {
      const uint32_t digit = static_cast<uint32_t>(static_cast<unsigned char>(text[at])) - '0';
      if (digit > 9) break;
      value = value * 10 + digit;
    }
    if (at == text.size()) return static_cast<int32_t>(value);
  }
  size_t i = 0;
  const size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  bool hex = false;
  if (i < n && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
    hex = true;
    ++i;
  } else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    hex = true;
    i += 2;
  }
  // A text that is empty, or holds only spaces, a sign or a prefix, has no digits, so it gives
  // none.
  if (i == n) return std::nullopt;
  // Hexadecimal text names the 32 bits themselves ($FFFFFFFF is -1), as colour values need.
  if (hex) {
    uint64_t value = 0;
    for (; i < n; ++i) {
      const int d = HexDigit(text[i]);
      if (d < 0) return std::nullopt;
      value = value * 16 + static_cast<uint64_t>(d);
      if (value > 0xFFFFFFFFull) return std::nullopt;
    }
    uint32_t bits = static_cast<uint32_t>(value);
    // The sign negates the bits in two's complement: "-$1" gives 0xFFFFFFFF, which is -1.
    if (negative) bits = 0u - bits;
    return static_cast<int32_t>(bits);
  }
  int64_t value = 0;
  for (; i < n; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // 2147483648 is allowed through so that "-2147483648" can parse. The range check after the
    // sign then rejects "2147483648".
    if (value > 2147483648ll) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > 2147483647ll || value < -2147483648ll) return std::nullopt;
  return static_cast<int32_t>(value);
}

}  // namespace strandelia
