/*
 * Turns matched blocks into depth rows with a sweep. Cover records where the depth rises and
 * falls, Reach writes the depth up to a place by taking steps in position order, and Span averages
 * it over windows for GraphRows. Finish comes last.
 */
#include "import/ReadDepth.h"

#include <algorithm>

namespace strandelia {

ReadDepth::ReadDepth(std::string_view name, std::string_view id, int64_t length, int64_t window,
                     ChromosomeFilter& filter, TrackWriter& out)
    : fLength(length), fWindow(window), fRows(name, id, filter, out) {}

void ReadDepth::Reach(int64_t start) {
  while (!fSteps.empty() && fSteps.top().at < start) {
    const int64_t at = fSteps.top().at;
    Span(fReached, at, fDepth);
    fReached = at;
    // Every step at one place is applied before the next span, so each stretch is written with one
    // depth.
    for (; !fSteps.empty() && fSteps.top().at == at; fSteps.pop()) fDepth += fSteps.top().change;
  }
  Span(fReached, start, fDepth);
  fReached = std::max(fReached, start);
}

void ReadDepth::Cover(int64_t start, int64_t end) {
  if (end <= start) return;
  // A block starting where writing has reached raises the depth at once; a later start waits in
  // the heap as a step.
  if (start == fReached) {
    ++fDepth;
  } else {
    fSteps.push({start, 1});
  }
  fSteps.push({end, -1});
}

void ReadDepth::Finish() {
  Reach(fLength);
  CloseWindow();
  fRows.Flush();
}

void ReadDepth::Span(int64_t from, int64_t to, int64_t depth) {
  to = std::min(to, fLength);
  while (from < to) {
    const int64_t start = from - from % fWindow;
    const int64_t end = std::min(start + fWindow, fLength);
    if (from == start && to >= end) {
      // Whole windows of one depth have that depth for their mean.
      const int64_t wholeEnd = to == fLength ? fLength : to - to % fWindow;
      Emit(start, wholeEnd, static_cast<double>(depth));
      from = wholeEnd;
      continue;
    }
    if (fOpen != start) {
      CloseWindow();
      fOpen = start;
      fSum = 0;
    }
    const int64_t taken = std::min(to, end) - from;
    fSum += depth * taken;
    from += taken;
    if (from == end) CloseWindow();
  }
}

void ReadDepth::CloseWindow() {
  if (!fOpen) return;
  // The chromosome's last window may be narrower than fWindow, so the mean divides by its real
  // width.
  const int64_t end = std::min(*fOpen + fWindow, fLength);
  Emit(*fOpen, end, static_cast<double>(fSum) / static_cast<double>(end - *fOpen));
  fOpen.reset();
}

void ReadDepth::Emit(int64_t start, int64_t end, double mean) {
  // No read, no row, and the stretches on either side stay apart.
  if (mean == 0) {
    fRows.Flush();
  } else {
    fRows.Add(start, end, mean, true);
  }
}

}  // namespace strandelia
