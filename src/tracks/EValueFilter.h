#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/NumberText.h"

namespace strandelia {

// Which blast e-values pass a threshold: Passes(text) is NumberOr(text, 10) <= threshold, always.
// Most e-values lie powers of ten away from the threshold, and their order of magnitude decides
// without the exact conversion that exponents like e-140 need. Only magnitudes well inside the
// normal range are decided that way, where every reading of the text rounds its exact value
// monotonically.
class EValueFilter {
 public:
  explicit EValueFilter(Number threshold) : fThreshold(threshold) {
    if (threshold > 0 && std::isfinite(threshold)) {
      const Number exponent = std::floor(std::log10(threshold));
      if (exponent > -kSafeMagnitude && exponent < kSafeMagnitude) {
        fExponent = static_cast<int>(exponent);
        fDecides = true;
      }
    }
  }

  bool Passes(std::string_view text) const {
    if (fDecides) {
      int magnitude = 0;
      switch (OrderOf(text, magnitude)) {
        case Order::AtMostZero:
          return true;
        case Order::Magnitude:
          // The estimated exponent may be one off near a power of ten; the margins allow for it
          // and keep a value above the threshold from rounding onto it.
          if (magnitude + 2 <= fExponent) return true;
          if (magnitude >= fExponent + 3) return false;
          break;
        case Order::Unknown:
          break;
      }
    }
    return NumberOr(text, 10) <= fThreshold;
  }

 private:
  static constexpr int kSafeMagnitude = 4800;

  enum class Order { AtMostZero, Magnitude, Unknown };

  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

  // Reads the text as ParseNumber does. A value that is zero or negative is at most zero;
  // otherwise magnitude is M with 10^M <= value < 10^(M + 1). Unknown for text that is no
  // number and for magnitudes outside the safe range.
  static Order OrderOf(std::string_view text, int& magnitude) {
    const size_t n = text.size();
    size_t i = 0;
    while (i < n && text[i] == ' ') ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const size_t integerBegin = i;
    while (i < n && IsDigit(text[i])) ++i;
    const size_t integerEnd = i;
    size_t fractionBegin = i;
    size_t fractionEnd = i;
    if (i < n && text[i] == DecimalSeparator()) {
      fractionBegin = ++i;
      while (i < n && IsDigit(text[i])) ++i;
      fractionEnd = i;
    }
    if (integerEnd == integerBegin && fractionEnd == fractionBegin) return Order::Unknown;
    int64_t exponent = 0;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
      ++i;
      bool negativeExponent = false;
      if (i < n && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
      const size_t exponentBegin = i;
      for (; i < n && IsDigit(text[i]); ++i) {
        if (exponent < 100000) exponent = exponent * 10 + (text[i] - '0');
      }
      if (i == exponentBegin) return Order::Unknown;
      if (negativeExponent) exponent = -exponent;
    }
    while (i < n && text[i] == ' ') ++i;
    if (i != n) return Order::Unknown;
    if (negative) return Order::AtMostZero;
    int64_t order;
    size_t first = integerBegin;
    while (first < integerEnd && text[first] == '0') ++first;
    if (first < integerEnd) {
      order = static_cast<int64_t>(integerEnd - first) - 1;
    } else {
      first = fractionBegin;
      while (first < fractionEnd && text[first] == '0') ++first;
      if (first == fractionEnd) return Order::AtMostZero;
      order = -static_cast<int64_t>(first - fractionBegin) - 1;
    }
    // The digit counts are bounded by the text's length, far below the int64 range.
    order += exponent;
    if (order <= -kSafeMagnitude - 100 || order >= kSafeMagnitude + 100) return Order::Unknown;
    magnitude = static_cast<int>(order);
    return Order::Magnitude;
  }

  Number fThreshold;
  int fExponent = 0;
  bool fDecides = false;
};

}  // namespace strandelia
