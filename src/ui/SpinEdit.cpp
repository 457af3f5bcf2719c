/*
 * Holds a numeric field as text: reads parse the value from fText, while setting, stepping and
 * leaving write a clamped number back, and typed keys edit the text as it stands. Every change
 * goes through SetText, which fires onChange only when the text differs.
 */
#include "ui/SpinEdit.h"

#include <limits>

#include "base/IntegerText.h"
#include "base/NumberText.h"
#include "base/Saturating.h"

namespace strandelia {

int32_t SpinEdit::Value() const {
  return IntegerOr(fText, fMin);
}

int32_t SpinEdit::Clamped(int32_t value) const {
  // Equal limits without HoldEqualLimits turn clamping off: with min = max = 0, the value 250
  // stays 250.
  if (fMin == fMax && !fHoldsEqualLimits) return value;
  if (value < fMin) return fMin;
  if (value > fMax) return fMax;
  return value;
}

void SpinEdit::SetValue(int32_t value) {
  SetText(std::to_string(Clamped(value)));
}

void SpinEdit::SetText(std::string text) {
  fAllSelected = false;
  if (text == fText) return;
  fText = std::move(text);
  if (onChange) onChange();
}

bool SpinEdit::AcceptsKey(char key) {
  if (key >= '0' && key <= '9') return true;
  if (key == '+' || key == '-' || key == DecimalSeparator()) return true;
  const auto code = static_cast<unsigned char>(key);
  return code < 32 && key != '\r' && key != '\n';
}

int32_t SpinEdit::StepFrom(int32_t delta) const {
  return SaturatedAdd(Value(), delta);
}

bool SpinEdit::TypeKey(char key) {
  if (!AcceptsKey(key)) return false;
  // Backspace is itself a control key that AcceptsKey lets through, so it must be handled before
  // the generic control-key return below.
  if (key == '\b') {
    if (fAllSelected) {
      DeleteSelection();
    } else if (!fText.empty()) {
      SetText(fText.substr(0, fText.size() - 1));
    }
    return true;
  }
  // Other control keys move or copy; they leave the text as it is.
  if (static_cast<unsigned char>(key) < 32) return true;
  const bool replace = fAllSelected;
  fAllSelected = false;
  SetText(replace ? std::string(1, key) : fText + key);
  return true;
}

void SpinEdit::DeleteSelection() {
  if (!fAllSelected) return;
  fAllSelected = false;
  SetText("");
}

void SpinEdit::Leave() {
  const int32_t value = Value();
  // With limits 1 to 10, text "25" becomes "10"; text already in range, such as "+5", is left as
  // typed.
  if (Clamped(value) != value) SetValue(value);
}

}  // namespace strandelia
