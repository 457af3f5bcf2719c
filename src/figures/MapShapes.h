#pragma once

#include "figures/FigureCanvas.h"
#include "figures/MapWords.h"
#include "map/MapPicture.h"

namespace strandelia {

// Draws the map picture as rectangles, one per run of a colour that the rows above and below
// do not continue, so that a vector figure holds shapes, never a bitmap, and a track of millions
// of rows costs no more than its picture. White is the canvas's own and is not drawn. The map
// ends columns columns from its left, inside its last column where the range ends there.
void DrawMapShapes(const MapPicture& picture, FigureCanvas& canvas, const WordsPlacement& placement,
                   double columns);

}  // namespace strandelia
