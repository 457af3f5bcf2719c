#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace strandelia {

// The model of a spin edit: the text is the truth, the value is read from it.
class SpinEdit {
 public:
  std::function<void()> onChange;

  const std::string& Text() const { return fText; }
  int32_t MinValue() const { return fMin; }
  int32_t MaxValue() const { return fMax; }
  int32_t Increment() const { return fIncrement; }

  // The text read as an integer; text that is not one reads as the current minimum.
  int32_t Value() const;
  // The setting rule: clamped into the limits when they differ; the change handler runs, nested,
  // when the text changes.
  void SetValue(int32_t value);
  // Limits change without touching the text or running the handler.
  void SetMinValue(int32_t value) { fMin = value; }
  void SetMaxValue(int32_t value) { fMax = value; }
  void SetIncrement(int32_t value) { fIncrement = value; }
  // Equal limits mean no limits unless told to hold the value at them.
  void HoldEqualLimits(bool hold) { fHoldsEqualLimits = hold; }

  // What the setting rule would make of value.
  int32_t Clamped(int32_t value) const;

  // Typing: the text is replaced as the user edited it; a changed text runs the handler.
  void SetText(std::string text);
  // Whether typing the character is accepted (digits, "+", "-", the decimal separator, control
  // keys other than Enter).
  static bool AcceptsKey(char key);

  // Keyboard editing as a person does it: the whole text selected, then keys typed one by one.
  // A typed key replaces a selection or is appended; Backspace deletes the selection or the last
  // character. Returns false for a refused key (the caller beeps).
  void SelectAll() { fAllSelected = true; }
  bool TypeKey(char key);
  void DeleteSelection();

  void StepUp() { SetValue(StepFrom(fIncrement)); }
  void StepDown() { SetValue(StepFrom(-fIncrement)); }
  // Leaving the field clamps a typed value that lies outside the limits.
  void Leave();

 private:
  int32_t StepFrom(int32_t delta) const;

  std::string fText = "0";
  int32_t fMin = 0;
  int32_t fMax = 0;
  int32_t fIncrement = 1;
  bool fHoldsEqualLimits = false;
  bool fAllSelected = false;
};

}  // namespace strandelia
