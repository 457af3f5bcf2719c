#include "viewer/ViewRange.h"

#include <algorithm>

#include "base/Saturating.h"

namespace strandelia {

ViewRange::ViewRange() {
  fFirstNtField.SetIncrement(1000);
  fLastNtField.SetIncrement(1000);
}

void ViewRange::Reset(int32_t rangeEnd) {
  fRangeEnd = rangeEnd;
  // The order counts: each value set moves the other field's bound through its change handler.
  fFirstNtField.SetMinValue(1);
  fFirstNtField.SetMaxValue(rangeEnd);
  fFirstNtField.SetValue(1);
  fLastNtField.SetMinValue(1);
  fLastNtField.SetMaxValue(rangeEnd);
  fLastNtField.SetValue(rangeEnd);
  // From here on the fields keep within the genome, even where the coupling leaves one a single
  // value (a genome no wider than the map).
  fFirstNtField.HoldEqualLimits(true);
  fLastNtField.HoldEqualLimits(true);
}

void ViewRange::Set(int32_t first, int32_t last) {
  fFirstNtField.SetValue(first);
  fLastNtField.SetValue(last);
}

void ViewRange::ZoomTo(int32_t first, int32_t last) {
  if (first < 1) first = 1;
  Set(first, last);
  fHistory.Record({first, last});
  fPanning = false;
}

void ViewRange::SetInOrder(int32_t first, int32_t last) {
  if (first > FirstNt()) {
    fLastNtField.SetValue(last);
    fFirstNtField.SetValue(first);
  } else {
    Set(first, last);
  }
}

void ViewRange::MoveTo(int32_t first, int32_t last) {
  if (first < 1) first = 1;
  SetInOrder(first, last);
  // Limits coupled at another map width may have cut the range short: they are recoupled now.
  if (FirstNt() != first || LastNt() != last) SetInOrder(first, last);
  fHistory.Record({first, last});
  fPanning = false;
}

void ViewRange::Pan(int64_t nucleotides) {
  const int64_t width = int64_t{LastNt()} - FirstNt() + 1;
  const int64_t first =
      std::clamp<int64_t>(FirstNt() + nucleotides, 1, std::max<int64_t>(1, fRangeEnd - width + 1));
  if (first == FirstNt()) return;
  const NtRange range{static_cast<int32_t>(first), static_cast<int32_t>(first + width - 1)};
  SetInOrder(range.first, range.last);
  if (fPanning && !fHistory.Empty()) {
    fHistory.ReplaceNewest(range);
  } else {
    fHistory.Record(range);
  }
  fPanning = true;
}

void ViewRange::ZoomFullyOut() {
  fPanning = false;
  fHistory.Clear();
  ShowWhole();
}

bool ViewRange::UndoLastZoom() {
  fPanning = false;
  const std::optional<NtRange> before = fHistory.Undo();
  if (before) {
    Set(before->first, before->last);
    // Limits the range before left may have cut the entry short; it is shown as it was.
    if (FirstNt() != before->first || LastNt() != before->last) {
      SetInOrder(before->first, before->last);
    }
  }
  return before.has_value();
}

int32_t ViewRange::WithinGenome(int32_t position) const {
  return std::clamp(position, 1, std::max(fRangeEnd, 1));
}

void ViewRange::KeepLastAfterFirst(int width) {
  fLastNtField.SetMinValue(WithinGenome(SaturatedAdd(FirstNt(), width)));
}

void ViewRange::KeepFirstBeforeLast(int width) {
  fFirstNtField.SetMaxValue(WithinGenome(SaturatedAdd(LastNt(), -width)));
}

}  // namespace strandelia
