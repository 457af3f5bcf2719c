#pragma once

#include <cstdint>

#include "navigation/ZoomHistory.h"
#include "ui/SpinEdit.h"

namespace strandelia {

// The visible range as the two range fields hold it, the zooms that led to it and the end of the
// whole genome's range.
class ViewRange {
 public:
  ViewRange();

  SpinEdit& FirstNtField() { return fFirstNtField; }
  const SpinEdit& FirstNtField() const { return fFirstNtField; }
  SpinEdit& LastNtField() { return fLastNtField; }
  const SpinEdit& LastNtField() const { return fLastNtField; }
  int32_t FirstNt() const { return fFirstNtField.Value(); }
  int32_t LastNt() const { return fLastNtField.Value(); }
  int32_t RangeEnd() const { return fRangeEnd; }
  const ZoomHistory& History() const { return fHistory; }

  // Both fields span 1..rangeEnd and show the whole range.
  void Reset(int32_t rangeEnd);
  // Sets both fields, first then last, each through the setting rule.
  void Set(int32_t first, int32_t last);
  void ShowWhole() { Set(1, fRangeEnd); }
  // Sets the range, first at least 1, and records it in the history.
  void ZoomTo(int32_t first, int32_t last);
  // The same for a range anywhere: the field on the far side moves first, so that the bound
  // each field keeps from the other never cuts the new range short. The range must lie within
  // the genome and be at least the map's width.
  void MoveTo(int32_t first, int32_t last);
  // Moves the range by nucleotides, keeping its width and staying within the whole range. Pans
  // in a row are one entry of the history, which any other change of the range ends.
  void Pan(int64_t nucleotides);
  // Forgets every zoom and shows the whole range.
  void ZoomFullyOut();
  // Removes the newest zoom and sets the range of the one before, first then last as the fields
  // take a typed range, then once more where their limits cut it; false when none is left.
  bool UndoLastZoom();
  // Keeps the fields at least width nucleotides apart, after the first or the last changed, and
  // within 1..RangeEnd().
  void KeepLastAfterFirst(int width);
  void KeepFirstBeforeLast(int width);

 private:
  // Sets both fields, the one on the far side of the move first.
  void SetInOrder(int32_t first, int32_t last);
  int32_t WithinGenome(int32_t position) const;

  SpinEdit fFirstNtField;
  SpinEdit fLastNtField;

  int32_t fRangeEnd = 0;
  ZoomHistory fHistory;
  bool fPanning = false;
};

}  // namespace strandelia
