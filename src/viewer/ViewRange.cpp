#include "viewer/ViewRange.h"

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
}

void ViewRange::Set(int32_t first, int32_t last) {
  fFirstNtField.SetValue(first);
  fLastNtField.SetValue(last);
}

void ViewRange::ZoomTo(int32_t first, int32_t last) {
  if (first < 1) first = 1;
  Set(first, last);
  fHistory.Record({first, last});
}

void ViewRange::MoveTo(int32_t first, int32_t last) {
  if (first < 1) first = 1;
  if (first > FirstNt()) {
    fLastNtField.SetValue(last);
    fFirstNtField.SetValue(first);
  } else {
    Set(first, last);
  }
  fHistory.Record({first, last});
}

void ViewRange::ZoomFullyOut() {
  fHistory.Clear();
  ShowWhole();
}

bool ViewRange::UndoLastZoom() {
  const std::optional<NtRange> before = fHistory.Undo();
  if (before) Set(before->first, before->last);
  return before.has_value();
}

void ViewRange::KeepLastAfterFirst(int width) {
  fLastNtField.SetMinValue(SaturatedAdd(FirstNt(), width));
}

void ViewRange::KeepFirstBeforeLast(int width) {
  fFirstNtField.SetMaxValue(SaturatedAdd(LastNt(), -width));
}

}  // namespace strandelia
