#pragma once

#include <cstdint>
#include <string>

namespace strandelia {

// State of a plain control that the view mirrors.
struct ControlState {
  std::string text;
  bool enabled = true;
  bool visible = true;
};

// A colour drop-down list: the selected colour value ($00BBGGRR), black at start.
struct ColourBoxState : ControlState {
  uint32_t selected = 0;
};

struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

struct ScrollBarState {
  static constexpr int kWidth = 17;
  bool visible = true;
  int min = 0;
  int max = 100;
  int position = 0;
  int largeChange = 1;
  int smallChange = 1;
};

struct TimerState {
  bool enabled = false;
  int interval = 1000;
};

}  // namespace strandelia
