#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "base/NumberText.h"

namespace strandelia {

// The height of a graph stroke: round((row height - 4) / (maximum - minimum) * (value - minimum))
// in extended precision, ties to even, the value cut to the maximum (and drawn black) above it.
// Measured from the minimum, every value of the range stays inside the row. Most values are
// settled in double precision where that cannot change the rounded result; the rest take the
// extended computation. The height of a short value is remembered: a track holds few distinct
// values, and one text's height never changes.
class StrokeHeight {
 public:
  StrokeHeight(Number minimum, Number maximum);

  // False when the value draws no stroke: a range of no width, or a height that is not finite.
  bool Of(std::string_view valueText, int64_t& height, bool& black) const;
  // The same, always in extended precision.
  bool Exact(std::string_view valueText, int64_t& height, bool& black) const;
  // Of the row's last field (base/Fields' LastField). The outcome of a field of up to seven bytes
  // is remembered by its bytes, which a long track reads far faster than the number they write.
  bool OfLastField(std::string_view row, int64_t& height, bool& black) const;

 private:
  struct KnownField {
    uint64_t tag = 0;  // the field's bytes, and above them its length plus one; 0 when empty
    int32_t height = 0;
    bool black = false;
    bool drawn = false;
  };

  bool OfValue(double value, std::string_view valueText, int64_t& height, bool& black) const;

  Number fMinimum;
  Number fMaximum;
  Number fScale;  // (row height - 4) / (maximum - minimum)
  bool fDrawn;
  double fMinimumD;
  double fMaximumD;
  double fScaleD;
  mutable std::unique_ptr<uint16_t[]> fMemo;
  mutable std::unique_ptr<KnownField[]> fKnownFields;
  mutable int fUnremembered = 0;  // values read before the memo is worth its 256 KB
  mutable int fFieldsUnremembered = 0;
};

}  // namespace strandelia
