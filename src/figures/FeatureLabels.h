#pragma once

#include <vector>

#include "figures/MapWords.h"

namespace strandelia {

// Names the subject's labelled features beside them in their rows, right of a feature where
// there is room before the next one, else left of it, never over another feature or label; and
// where a feature is wide enough, marks its strand with chevrons. mapColumns bounds the map on
// the right. Only rows that meet [visibleTop, visibleBottom) of the canvas are drawn.
void DrawFeatureLabels(FigureCanvas& canvas, const MapSubject& subject, int mapColumns,
                       const WordsPlacement& placement, double visibleTop, double visibleBottom);

}  // namespace strandelia
