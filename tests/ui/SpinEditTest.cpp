/*
 * Tests SpinEdit, an integer field with limits, an increment and an onChange handler. Value reads
 * the text as a whole int32 and falls back to the minimum otherwise. SetValue, StepUp and StepDown
 * clamp to the limits and run onChange only when the text changes. Typed text stays unclamped
 * until Leave. The last test checks which keys the field accepts under either decimal separator,
 * which is global state.
 */
#include "ui/SpinEdit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/NumberText.h"

namespace strandelia {
namespace {

// A spin edit whose change handler records the text it sees.
struct RecordedSpinEdit {
  SpinEdit edit;
  std::vector<std::string> changes;

  // The handler is attached last, so setting limits, increment and text here records nothing; only
  // later changes appear in changes.
  RecordedSpinEdit(int32_t min, int32_t max, const std::string& text, int32_t increment = 1000) {
    edit.SetMinValue(min);
    edit.SetMaxValue(max);
    edit.SetIncrement(increment);
    edit.SetText(text);
    edit.onChange = [this] { changes.push_back(edit.Text()); };
  }
};

TEST(SpinEdit, ReadingNonIntegerTextGivesTheMinimum) {
  struct Case {
    const char* text;
    int32_t value;
  };
  // Every text that is not a whole int32 gives the minimum 7: empty, a lone sign, a trailing
  // blank, a fraction, or 9999999999, which is above the int32 range. A leading blank is accepted,
  // and "$10" reads as 16.
  const Case cases[] = {
      {"1500", 1500}, {" 5", 5}, {"-3", -3}, {"$10", 16}, {"99999", 99999}, {"", 7},
      {"+", 7},       {"-", 7},  {"abc", 7}, {"12 ", 7},  {"1.5", 7},       {"9999999999", 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    RecordedSpinEdit spin(7, 100, c.text);
    EXPECT_EQ(spin.edit.Value(), c.value);
  }
}

TEST(SpinEdit, SettingClampsAndRunsTheHandlerOnlyWhenTheTextChanges) {
  struct Case {
    const char* name;
    int32_t min, max;
    const char* text;
    int32_t value;
    const char* result;
  };
  // Equal limits do not clamp. With crossed limits min 10 and max 5, a value below the minimum
  // becomes 10 and one above the maximum becomes 5, so 7 gives 10 and 12 gives 5.
  const Case cases[] = {
      {"inside", 1, 100, "5", 50, "50"},
      {"below", 1, 100, "5", 0, "1"},
      {"above", 1, 100, "5", 101, "100"},
      {"equal limits keep any value", 0, 0, "0", -5, "-5"},
      {"equal non-zero limits", 7, 7, "7", 123456, "123456"},
      {"crossed limits, below the minimum", 10, 5, "0", 7, "10"},
      {"crossed limits, above the maximum", 10, 5, "0", 12, "5"},
      {"same text", 1, 100, "50", 50, "50"},
      {"clamped to the same text", 1, 100, "100", 200, "100"},
      {"same value, other text", 1, 100, "050", 50, "50"},
      {"from text that is no number", 1, 100, "abc", 1, "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordedSpinEdit spin(c.min, c.max, c.text);
    spin.edit.SetValue(c.value);
    EXPECT_EQ(spin.edit.Text(), c.result);
    // The handler runs once, with the new text, exactly when the text changed: "050" set to 50
    // becomes "50" and so runs it.
    const std::vector<std::string> expected = std::string(c.text) == c.result
                                                  ? std::vector<std::string>{}
                                                  : std::vector<std::string>{c.result};
    EXPECT_EQ(spin.changes, expected);
  }
}

TEST(SpinEdit, EqualLimitsHoldTheValueWhenToldTo) {
  RecordedSpinEdit spin(1, 1, "1");
  // With HoldEqualLimits on, limits of 1 and 1 force every set value, and a step, back to "1".
  spin.edit.HoldEqualLimits(true);
  for (int32_t value : {-795, 0, 2, 1001}) {
    spin.edit.SetValue(value);
    EXPECT_EQ(spin.edit.Text(), "1") << value;
  }
  spin.edit.StepUp();
  EXPECT_EQ(spin.edit.Text(), "1");
}

TEST(SpinEdit, HandlerRunsNestedBeforeSettingReturns) {
  SpinEdit first;
  SpinEdit last;
  first.SetMinValue(1);
  first.SetMaxValue(100000);
  last.SetMinValue(1);
  last.SetMaxValue(100000);
  std::vector<std::string> log;
  // The coupling the main window uses: a new first value moves last's minimum.
  first.onChange = [&] {
    log.push_back("first " + first.Text());
    // Re-setting last's own value makes it obey the raised minimum of 6000. Its handler runs
    // nested inside first's, before first.SetValue returns.
    last.SetMinValue(first.Value() + 1000);
    last.SetValue(last.Value());
  };
  last.onChange = [&] { log.push_back("last " + last.Text()); };

  first.SetValue(5000);
  log.push_back("returned");
  EXPECT_EQ(log, (std::vector<std::string>{"first 5000", "last 6000", "returned"}));
}

TEST(SpinEdit, StepsGoThroughTheSettingRule) {
  struct Case {
    const char* name;
    int32_t min, max;
    const char* text;
    bool up;
    const char* result;
  };
  // A step adds or subtracts the increment of 1000 and then clamps like SetValue. For example,
  // 9500 up gives 10000, 500 down gives 1, and "x" reads as the minimum 1 and steps to 1001.
  // Limits of 0 and 0 do not clamp, so a step down gives -1000.
  const Case cases[] = {
      {"up", 1, 10000, "5000", true, "6000"},
      {"down", 1, 10000, "5000", false, "4000"},
      {"up to the maximum", 1, 10000, "9500", true, "10000"},
      {"down to the minimum", 1, 10000, "500", false, "1"},
      {"up at the maximum", 1, 10000, "10000", true, "10000"},
      {"typed beyond the maximum", 1, 10000, "20000", true, "10000"},
      {"equal limits", 0, 0, "0", false, "-1000"},
      {"from text that is no number", 1, 10000, "x", true, "1001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordedSpinEdit spin(c.min, c.max, c.text);
    if (c.up) {
      spin.edit.StepUp();
    } else {
      spin.edit.StepDown();
    }
    EXPECT_EQ(spin.edit.Text(), c.result);
    EXPECT_EQ(spin.changes.size(), std::string(c.text) == c.result ? 0u : 1u);
  }
}

TEST(SpinEdit, TypedValuesStayUntilTheFieldIsLeft) {
  struct Case {
    const char* name;
    int32_t min, max;
    const char* typed;
    const char* afterLeave;
  };
  // Typing runs the handler with the raw text and clamps nothing. Leave clamps only an integer
  // outside unequal limits; it keeps "0050", empty text and a lone sign as they are.
  const Case cases[] = {
      {"above", 1, 100, "500", "100"},
      {"below", 1, 100, "-5", "1"},
      {"inside", 1, 100, "50", "50"},
      {"inside with leading zeros", 1, 100, "0050", "0050"},
      {"empty", 1, 100, "", ""},
      {"only a sign", 1, 100, "-", "-"},
      {"equal limits", 5, 5, "500", "500"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordedSpinEdit spin(c.min, c.max, "1");
    spin.edit.SetText(c.typed);
    std::vector<std::string> expected;
    if (std::string(c.typed) != "1") expected.push_back(c.typed);
    EXPECT_EQ(spin.changes, expected) << "typing runs the handler with the text as typed";

    spin.edit.Leave();
    EXPECT_EQ(spin.edit.Text(), c.afterLeave);
    if (std::string(c.typed) != c.afterLeave) expected.push_back(c.afterLeave);
    EXPECT_EQ(spin.changes, expected);
  }
}

TEST(SpinEdit, ChangingTheLimitsKeepsTheTextAndRunsNoHandler) {
  // Changing the limits never rewrites the text: 50 stays below the new minimum of 60, and Value
  // still reads 50.
  RecordedSpinEdit spin(1, 100, "50");
  spin.edit.SetMinValue(60);
  spin.edit.SetMaxValue(70);
  EXPECT_EQ(spin.edit.Text(), "50");
  EXPECT_EQ(spin.edit.Value(), 50);
  EXPECT_TRUE(spin.changes.empty());
}

TEST(SpinEdit, AcceptsDigitsSignsSeparatorAndControlKeysButEnter) {
  struct Case {
    char key;
    bool point;
    bool comma;
  };
  // Accepted keys are the digits, both signs, the current decimal separator and control keys other
  // than Enter. "." is accepted only under a point separator and "," only under a comma.
  const Case cases[] = {
      {'0', true, true},    {'9', true, true},    {'+', true, true},    {'-', true, true},
      {'.', true, false},   {',', false, true},   {'\b', true, true},   {'\t', true, true},
      {'\x1B', true, true}, {'\x03', true, true}, {'\x16', true, true}, {'\r', false, false},
      {'a', false, false},  {'E', false, false},  {' ', false, false},  {'$', false, false},
      {'x', false, false},  {'/', false, false},  {':', false, false},  {'\x7F', false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "key code " << static_cast<int>(c.key));
    EXPECT_EQ(SpinEdit::AcceptsKey(c.key), c.point);
    // The separator is global, so it is set back to "." before the next case.
    SetDecimalSeparator(',');
    EXPECT_EQ(SpinEdit::AcceptsKey(c.key), c.comma);
    SetDecimalSeparator('.');
  }
}

}  // namespace
}  // namespace strandelia
