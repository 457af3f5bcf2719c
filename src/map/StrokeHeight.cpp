#include "map/StrokeHeight.h"

#include <algorithm>
#include <cmath>

#include "map/MapGeometry.h"

namespace strandelia {
namespace {

constexpr double kTenths[] = {1e0,  1e-1, 1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,
                              1e-8, 1e-9, 1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15};

// "[-]digits[.digits]" with at most fifteen digits in all, read within two units in the last
// place of a double; false for anything else.
bool ReadShortDecimal(std::string_view text, double& value) {
  const char* at = text.data();
  const char* const end = at + text.size();
  const bool negative = at < end && *at == '-';
  if (negative) ++at;
  uint64_t mantissa = 0;
  int digits = 0;
  int fraction = 0;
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
      ++fraction;
    }
  }
  if (at != end || digits == 0 || digits > 15) return false;
  value = static_cast<double>(mantissa) * kTenths[fraction];
  if (negative) value = -value;
  return true;
}

}  // namespace

StrokeHeight::StrokeHeight(Number minimum, Number maximum)
    : fMinimum(minimum),
      fMaximum(maximum),
      fScale(Number(kRowHeight - 4) / (maximum - minimum)),
      fDrawn(maximum - minimum > 0),
      fMinimumD(static_cast<double>(minimum)),
      fMaximumD(static_cast<double>(maximum)),
      fScaleD(static_cast<double>(fScale)) {}

bool StrokeHeight::Exact(std::string_view valueText, int64_t& height, bool& black) const {
  if (!fDrawn) return false;
  Number value = NumberOr(valueText, 0);
  black = value > fMaximum;
  if (black) value = fMaximum;
  // rint rounds as nearbyint does (ties to even) without saving the floating-point environment.
  const Number rounded = std::rint(fScale * (value - fMinimum));
  if (!std::isfinite(rounded)) return false;
  // A whole number this small is exact in a double; converting an extended value to an integer
  // directly switches the x87 rounding mode twice.
  height = static_cast<int64_t>(static_cast<double>(std::clamp<Number>(rounded, -1e9L, 1e9L)));
  return true;
}

bool StrokeHeight::Of(std::string_view valueText, int64_t& height, bool& black) const {
  double value;
  if (!fDrawn || !ReadShortDecimal(valueText, value) || !std::isfinite(fScaleD)) {
    return Exact(valueText, height, black);
  }
  // Each double here is within a few units in the last place of the extended value it stands
  // for; a margin far wider than that decides what their differences could not.
  const double unit = 1e-13 * (std::fabs(value) + std::fabs(fMaximumD) + std::fabs(fMinimumD));
  if (std::fabs(value - fMaximumD) <= unit) return Exact(valueText, height, black);
  black = value > fMaximumD;
  if (black) value = fMaximumD;
  const double scaled = fScaleD * (value - fMinimumD);
  const double margin = 1e-13 * (std::fabs(fScaleD) * (std::fabs(value) + std::fabs(fMinimumD)) +
                                 std::fabs(scaled) + 1);
  if (!(std::fabs(scaled) < 1e9)) return Exact(valueText, height, black);
  auto whole = static_cast<int64_t>(scaled);
  if (static_cast<double>(whole) > scaled) --whole;  // the floor, also below zero
  const double fraction = scaled - static_cast<double>(whole);
  if (std::fabs(fraction - 0.5) <= margin) return Exact(valueText, height, black);
  height = fraction > 0.5 ? whole + 1 : whole;
  return true;
}

}  // namespace strandelia
