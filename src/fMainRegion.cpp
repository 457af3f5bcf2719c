// The main window's pointer handlers and the region report.
#include <algorithm>
#include <cstdint>

#include "fMain.h"
#include "genome/ChromosomeTable.h"
#include "map/MapGeometry.h"
#include "navigation/RegionReport.h"
#include "text/Format.h"
#include "text/TextCase.h"

namespace strandelia {
namespace {

int32_t ClampToInt32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

void TForm1::ImageMouseDown(MouseButton button, ShiftState, int x, int y) {
  // A click on white clears the status bar, whichever button was pressed.
  if (fPicture.IsWhite(x, y)) StatusBar.text.clear();
  if (button != MouseButton::Left) return;
  fDrawing = true;
  // A band left on screen by the last drag is hidden when a new one starts.
  if (fOldbox) fBandVisible = false;
  fOrigin = {x, y};
  fMovePt = {x, y};
}

std::optional<MapPlace> TForm1::PlaceAt(int x, int y) const {
  if (fPicture.IsWhite(x, y)) return std::nullopt;
  const int displayed = fslDisplayed.Count();
  const BandRow at = BandRowAt(y, RowsPerBand(displayed), fMap.FCHEIGHT);
  // Rows outside the bands, above the first chromosome or past the last, give no place.
  if (at.chromosome < 1 || at.chromosome > FMAXNUMCHROMS) return std::nullopt;
  // The track row is checked only while tracks are shown; with none, a chromosome's whole band
  // counts.
  if (displayed > 0 && (at.row < 0 || at.row >= displayed)) return std::nullopt;
  MapPlace place;
  place.chromosome = static_cast<int>(at.chromosome);
  place.id = ChromosomeId(fslidnum, place.chromosome);
  // The column covers scale nucleotides: at scale 12000 a column starting at 1 gives 1 to 12001.
  place.first = NucleotideAt(x, fMap.fscale, fMap.fwntfirst);
  place.last = place.first + fMap.fscale;
  // Points into fslDisplayed, so it holds only until that list changes.
  if (displayed > 0) place.track = &fslDisplayed[static_cast<int>(at.row)];
  return place;
}

void TForm1::ImageMouseMove(ShiftState, int x, int y) {
  // A point below the bitmap is read as its bottom edge.
  y = std::min(y, fMap.FBitMap.Height());
  StatusBar.text.clear();
  if (const std::optional<MapPlace> place = PlaceAt(x, y)) {
    // The status shows y relative to the image's top, while PlaceAt uses the bitmap's own y.
    const int shownY = y - fMap.Image.top;
    StatusBar.text =
        Format("X=%4d: Y=%4d | chromosome num=%4d: id=%s: nt=%lld-%lld", x, shownY,
               place->chromosome, place->id.c_str(), static_cast<long long>(place->first),
               static_cast<long long>(place->last));
    if (place->track != nullptr) StatusBar.text += " |" + *place->track;
  }
  // While dragging, the range text replaces the place line.
  if (!fDrawing) return;
  fMovePt = {x, y};
  fBandVisible = true;
  StatusBar.text = RangeText(fOrigin.x, x, fMap.fscale, fMap.fwntfirst);
}

void TForm1::ImageMouseUp(MouseButton, ShiftState shift, int x, int) {
  fDrawing = false;
  fOldbox = true;
  fHost.ProcessMessages();
  StatusBar.text = RangeText(fOrigin.x, x, fMap.fscale, fMap.fwntfirst);
  // Shift alone zooms to the dragged range, ends in either order; any other release opens the
  // region report.
  if (shift.ShiftAlone()) {
    int64_t a = NucleotideAt(fOrigin.x, fMap.fscale, fMap.fwntfirst);
    int64_t b = NucleotideAt(x, fMap.fscale, fMap.fwntfirst);
    if (a > b) std::swap(a, b);
    ZoomTo(ClampToInt32(a), ClampToInt32(b));
  } else {
    ShowRegionReport();
  }
}

void TForm1::ShowRegionReport() {
  const int y1 = std::min(fOrigin.y, fMovePt.y);
  const int y2 = std::max(fOrigin.y, fMovePt.y);
  // Ids of the chromosomes whose bands lie between the drag's top and bottom; none means no
  // report.
  const std::string ids =
      SelectedIds(y1, y2, RowsPerBand(fslDisplayed.Count()), fMap.FCHEIGHT, fslidnum);
  if (Trim(ids).empty()) return;
  int64_t a = NucleotideAt(fOrigin.x, fMap.fscale, fMap.fwntfirst);
  int64_t b = NucleotideAt(fMovePt.x, fMap.fscale, fMap.fwntfirst);
  if (a > b) std::swap(a, b);
  // The range's lower end is raised to 1, and both ends are clamped to the 32-bit range.
  if (a < 1) a = 1;
  const int32_t first = ClampToInt32(a);
  const int32_t last = ClampToInt32(b);
  // The report is built as one text, as the text box holds it: a line list of hundreds of
  // thousands of rows would cost more than reading the track files.
  std::string report = "Selected chromosomes: " + ids + "\n" +
                       Format("Selected nucleotides: %d - %d\n", first, last);
  {
    // The wait cursor lasts only while the track reports are read, not while the dialog is shown.
    WaitCursor wait(fHost);
    for (const std::string& track : fslDisplayed)
      AddTrackReport(report, fpath, track, ids, first, last, &fHost);
  }
  ListToRichEdit(report, GeneListDlg.red);
  GeneListDlg.fchroms = ids;
  GeneListDlg.ffirstnt = first;
  GeneListDlg.flastnt = last;
  GeneListDlg.FormShow();
  fHost.ShowModal(GeneListDlg);
  // The dialog's zoom choice zooms to the reported range once the dialog closes.
  if (GeneListDlg.fzoomin) ZoomTo(first, last);
}

void TForm1::ListToRichEdit(std::string& text, std::string& red) {
  // The text is not used again, so it moves instead of being copied.
  red = std::move(text);
  // A moved-from string has an unspecified value, so it is cleared to leave the caller's text
  // empty.
  text.clear();
}

}  // namespace strandelia
