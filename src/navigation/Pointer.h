#pragma once

#include <cstdint>
#include <string>

#include "geometry/MapGeometry.h"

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

// Every nucleotide of the columns from x1 to x2, whichever comes first.
NucleotideSpan NucleotidesBetween(int x1, int x2, const MapColumns& columns);

// "nt=A-B" for the nucleotides of the columns from x1 to x2.
std::string RangeText(int x1, int x2, const MapColumns& columns);

}  // namespace strandelia
