/*
 * Turns a map picture into filled rectangles on a FigureCanvas. The picture is rendered in strips
 * of 64 rows, and each row is split into runs of one colour, with white runs skipped. A run that
 * exactly matches an open run from the row above extends it downwards; open runs that nothing
 * continues are emitted as rectangles. Finish closes the runs that reach the bottom.
 */
#include "figures/MapShapes.h"

#include <algorithm>
#include <vector>

namespace strandelia {
namespace {

// Caps the rendered bitmap at width × 64 pixels at a time.
constexpr int kStripRows = 64;

// A run of one colour over columns [left, right) of rows from top on.
struct Run {
  int left;
  int right;
  Pixel colour;
  int top;
};

class ShapeEmitter {
 public:
  ShapeEmitter(FigureCanvas& canvas, const WordsPlacement& at, double columns)
      : fCanvas(canvas), fAt(at), fColumns(columns) {}

  // Takes the runs of row y: a run that the open ones hold continues, the open ones that no run
  // continues end above y.
  void Row(const Pixel* pixels, int width, int y) {
    fRow.clear();
    for (int x = 0; x < width;) {
      const Pixel colour = pixels[x];
      int end = x + 1;
      while (end < width && pixels[end] == colour) ++end;
      if (colour != kMapWhite) fRow.push_back({x, end, colour, y});
      x = end;
    }
    fNext.clear();
    size_t open = 0;
    for (const Run& run : fRow) {
      while (open < fOpen.size() && fOpen[open].left < run.left) Emit(fOpen[open++], y);
      if (open < fOpen.size() && fOpen[open].left == run.left && fOpen[open].right == run.right &&
          fOpen[open].colour == run.colour) {
        fNext.push_back(fOpen[open++]);
      } else {
        fNext.push_back(run);
      }
    }
    while (open < fOpen.size()) Emit(fOpen[open++], y);
    fOpen.swap(fNext);
  }
  void Finish(int bottom) {
    for (const Run& run : fOpen) Emit(run, bottom);
    fOpen.clear();
  }

 private:
  void Emit(const Run& run, int bottom) {
    // Clips the run at fColumns, which may end partway through a column; a run lying wholly beyond
    // it draws nothing.
    const double right = std::min(static_cast<double>(run.right), fColumns);
    if (right <= run.left) return;
    fCanvas.FillRect(fAt.left + run.left * fAt.xScale, fAt.top + run.top * fAt.yScale,
                     (right - run.left) * fAt.xScale, (bottom - run.top) * fAt.yScale, run.colour);
  }

  FigureCanvas& fCanvas;
  const WordsPlacement& fAt;
  double fColumns;
  std::vector<Run> fOpen;
  std::vector<Run> fRow;
  std::vector<Run> fNext;
};

}  // namespace

void DrawMapShapes(const MapPicture& picture, FigureCanvas& canvas, const WordsPlacement& placement,
                   double columns) {
  const int width = picture.Width();
  if (width <= 0) return;
  ShapeEmitter shapes(canvas, placement, columns);
  Bitmap strip;
  for (int top = 0; top < picture.Height(); top += kStripRows) {
    const int rows = std::min(kStripRows, picture.Height() - top);
    strip.SetSize(width, rows);
    picture.Render(0, top, strip);
    for (int y = 0; y < rows; ++y) shapes.Row(strip.Row(y), width, top + y);
  }
  // Runs still open after the last row close at the picture's height.
  shapes.Finish(picture.Height());
}

}  // namespace strandelia
