// The viewer's locus box and panning: going to a chromosome, a range or a gene, and along.
#include <algorithm>

#include "base/Format.h"
#include "base/Saturating.h"
#include "genome/GeneNames.h"
#include "geometry/MapGeometry.h"
#include "navigation/Locus.h"
#include "navigation/RangeFit.h"
#include "viewer/Viewer.h"

namespace strandelia {

void Viewer::GoTo(const std::string& text) {
  const int64_t width = int64_t{fRange.LastNt()} - fRange.FirstNt() + 1;
  const LocusReading reading =
      ReadLocus(text, fData.Names(), fData.Chromosomes(), fData.GeneLines(), width);
  if (!reading.locus) {
    fControls.SetStatus(reading.problem);
    return;
  }
  GoToLocus(*reading.locus);
}

void Viewer::PanTenths(int tenths) {
  // Tenths of what is drawn, so that a pan by the whole width skips no nucleotide.
  fRange.Pan((DrawnLast(fMap.Columns()) - fMap.FirstNt() + 1) * tenths / 10);
}

void Viewer::PanColumns(int columns) {
  fRange.Pan(int64_t{columns} * fMap.NtPerPixel());
}

std::vector<std::string> Viewer::LocusNames() const {
  return strandelia::LocusNames(fData.Chromosomes().ids, fData.GeneLines());
}

void Viewer::GoToLocus(const Locus& locus) {
  const NtRange shown = WholePixels(locus.first, locus.last);
  fRange.MoveTo(shown.first, shown.last);
  ScrollBandIntoView(locus.chromosome);
  fLastGoneToBand = locus.chromosome;
  ++fGoToCount;
  fControls.SetStatus(Format("%s:%s-%s", fData.Chromosomes().IdOf(locus.chromosome).c_str(),
                             GroupedDigits(fMap.FirstNt()).c_str(),
                             GroupedDigits(DrawnLast(fMap.Columns())).c_str()));
}

NtRange Viewer::WholePixels(int64_t first, int64_t last) const {
  const int width = fMap.OverlayRect().width;
  return FitRange(first, last, width, NarrowestSpan(width), fRange.RangeEnd());
}

void Viewer::ScrollBandIntoView(int n) {
  if (!fInitialised || !fMap.ScrollBar().visible) return;
  const MapLayout layout = ShownLayout();
  const int64_t top = layout.BandTop(n);
  const int64_t bottom = top + layout.BandHeight(n);
  const int64_t shownTop = fMap.ScrollBar().position;
  const int64_t shownBottom = shownTop + fMap.PanelHeight();
  if (top >= shownTop && bottom <= shownBottom) return;
  // A row of the band above stays in view, as a reminder of where the band lies.
  fMap.ScrollTo(ClampToInt32(top - fMap.RowHeight()));
  fHost.PictureChanged();
}

}  // namespace strandelia
