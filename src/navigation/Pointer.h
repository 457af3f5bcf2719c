#pragma once

#include <cstdint>
#include <string>

namespace strandelia {

// The keys and mouse buttons held at a pointer event.
struct ShiftState {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool left = false;
  bool right = false;
  bool middle = false;

  // Exactly Shift: no other key and no mouse button held.
  bool ShiftAlone() const { return shift && !ctrl && !alt && !left && !right && !middle; }
};

enum class MouseButton { Left, Right, Middle };

struct Point {
  int x = 0;
  int y = 0;
};

// Where a pixel row lies in the map: chromosome number c and row r of its band.
struct BandRow {
  int64_t chromosome;
  int64_t row;
};
BandRow BandRowAt(int y, int rowsPerBand, int rowHeight);

// The nucleotide at column x.
inline int64_t NucleotideAt(int x, int32_t scale, int32_t first) {
  return int64_t{x} * scale + first;
}

// The nucleotides at two columns, the smaller first.
struct NucleotideSpan {
  int64_t first;
  int64_t last;
};
NucleotideSpan NucleotidesBetween(int x1, int x2, int32_t scale, int32_t first);

// "nt=A-B" for the columns of two points, in order.
std::string RangeText(int x1, int x2, int32_t scale, int32_t first);

}  // namespace strandelia
