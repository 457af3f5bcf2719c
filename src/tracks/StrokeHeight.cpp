#include "tracks/StrokeHeight.h"

#include <algorithm>
#include <cmath>

#include "base/ByteScan.h"
#include "base/Fields.h"
#include "geometry/MapGeometry.h"

namespace strandelia {
namespace {

constexpr double kTenths[] = {1e0,  1e-1, 1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,
                              1e-8, 1e-9, 1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15};

// A value text of at most fifteen digits: its double is then within two units in the last
// place of the value.
constexpr int kShortDigits = 15;

// Within two units in the last place of a double.
double ValueOf(const PlainDecimal& decimal) {
  const double value = static_cast<double>(decimal.mantissa) * kTenths[decimal.fractionDigits];
  return decimal.negative ? -value : value;
}

// Where a value's height is remembered, or kNoSlot for values too long to remember.
constexpr size_t kMemoMantissas = 16384;
constexpr int kMemoFractions = 4;
constexpr size_t kMemoSize = 2 * kMemoFractions * kMemoMantissas;
constexpr size_t kNoSlot = kMemoSize;
constexpr int kValuesBeforeMemo = 4096;
// Heights kept in 16 bits with the black bit; 0 is a height not yet known.
constexpr int64_t kMemoHeightLimit = 16000;

size_t MemoSlot(const PlainDecimal& decimal) {
  if (decimal.mantissa >= kMemoMantissas || decimal.fractionDigits >= kMemoFractions) {
    return kNoSlot;
  }
  return (static_cast<size_t>(decimal.negative) * kMemoFractions +
          static_cast<size_t>(decimal.fractionDigits)) *
             kMemoMantissas +
         decimal.mantissa;
}

// Remembered last fields, by a hash of their bytes; one field per slot.
constexpr int kKnownFieldBits = 12;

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
  PlainDecimal decimal;
  if (!fDrawn || !ReadPlainDecimal(valueText, kShortDigits, decimal) || !std::isfinite(fScaleD)) {
    return Exact(valueText, height, black);
  }
  // A short track computes every height: the memo is taken only once a track is long.
  const size_t slot = fMemo || ++fUnremembered > kValuesBeforeMemo ? MemoSlot(decimal) : kNoSlot;
  if (slot != kNoSlot) {
    if (!fMemo) fMemo = std::make_unique<uint16_t[]>(kMemoSize);
    if (const uint16_t known = fMemo[slot]; known != 0) {
      height = static_cast<int64_t>((known - 1) >> 1) - kMemoHeightLimit;
      black = ((known - 1) & 1) != 0;
      return true;
    }
  }
  if (!OfValue(ValueOf(decimal), valueText, height, black)) return false;
  if (slot != kNoSlot && height >= -kMemoHeightLimit && height <= kMemoHeightLimit) {
    fMemo[slot] = static_cast<uint16_t>((((height + kMemoHeightLimit) << 1) | black) + 1);
  }
  return true;
}

bool StrokeHeight::OfLastField(std::string_view row, int64_t& height, bool& black) const {
  using namespace bytescan;
  constexpr size_t kWordSize = sizeof(Word);
  if (std::endian::native != std::endian::little || row.size() < kWordSize ||
      (!fKnownFields && ++fFieldsUnremembered <= kValuesBeforeMemo)) {
    return Of(LastField(row), height, black);
  }
  // The row's last eight bytes hold the field and the TAB before it, or the field is longer.
  const Word word = Load(row.data() + row.size() - kWordSize);
  const Word tabs = Matches(word, '\t');
  if (tabs == 0) return Of(LastField(row), height, black);
  const size_t length = kWordSize - 1 - LastMarked(tabs);
  const Word bytes = length == 0 ? 0 : word >> (8 * (kWordSize - length));
  const Word tag = bytes | (static_cast<Word>(length + 1) << 56);
  if (!fKnownFields) fKnownFields = std::make_unique<KnownField[]>(size_t{1} << kKnownFieldBits);
  KnownField& known = fKnownFields[(tag * 0x9E3779B97F4A7C15ull) >> (64 - kKnownFieldBits)];
  if (known.tag == tag) {
    height = known.height;
    black = known.black;
    return known.drawn;
  }
  height = 0;
  black = false;
  const bool drawn = Of(row.substr(row.size() - length), height, black);
  if (height >= INT32_MIN && height <= INT32_MAX) {
    known = {tag, static_cast<int32_t>(height), black, drawn};
  }
  return drawn;
}

bool StrokeHeight::OfValue(double value, std::string_view valueText, int64_t& height,
                           bool& black) const {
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
