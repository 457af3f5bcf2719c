// The viewer's pointer handlers and the region report.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "base/Format.h"
#include "base/Saturating.h"
#include "base/TextCase.h"
#include "geometry/MapGeometry.h"
#include "navigation/RegionReport.h"
#include "viewer/Viewer.h"

namespace strandelia {

// A press on white map clears the status line. Only the left button starts the rubber band, whose
// start point later gives OnPointerMove, OnPointerUp and ShowRegionReport their first column and
// row.
void Viewer::OnPointerDown(MouseButton button, ShiftState, int x, int y) {
  if (fPicture.IsWhite(x, y)) fControls.ClearStatus();
  if (button != MouseButton::Left) return;
  fBand.Begin({x, y});
}

// The drawn picture's layout is reused only while it still has the current chromosome count and
// displayed-track count. Otherwise a layout is built from those counts and the row height, so
// hit-testing and band scrolling follow the tracks even before the picture is drawn again.
MapLayout Viewer::ShownLayout() const {
  const MapLayout& shown = fPicture.Geometry().layout;
  if (shown.Chromosomes() == fData.ChromosomeCount() && shown.Displayed() == fTracks.Count()) {
    return shown;
  }
  return MapLayout(fData.ChromosomeCount(), fTracks.Count(), fMap.RowHeight());
}

// Maps a window point to the chromosome band, track row and lane under it, and to the nucleotides
// of its column. Returns nothing on a white pixel or a y outside every band, and also, when tracks
// are shown, outside their rows. With no tracks shown, the row, lane and track keep MapPlace's
// defaults.
std::optional<MapPlace> Viewer::PlaceAt(int x, int y) const {
  if (fPicture.IsWhite(x, y)) return std::nullopt;
  const int displayed = fTracks.Count();
  const MapRowPlace at = ShownLayout().PlaceOf(y);
  if (at.chromosome < 1 || at.chromosome > fData.ChromosomeCount()) return std::nullopt;
  if (displayed > 0 && (at.row < 0 || at.row >= displayed)) return std::nullopt;
  MapPlace place;
  place.chromosome = static_cast<int>(at.chromosome);
  place.id = fData.Chromosomes().IdOf(place.chromosome);
  place.first = ColumnNucleotides(x, fMap.Columns()).first;
  // last is one past the column's nucleotides: first 1001 at 500 nt per pixel gives last 1501,
  // which is why FeaturesAt looks up to last - 1.
  place.last = place.first + fMap.NtPerPixel();
  if (displayed > 0) {
    place.row = static_cast<int>(at.row);
    place.lane = static_cast<int>(at.lane);
    place.track = &fTracks[place.row];
  }
  return place;
}

void Viewer::OnPointerMove(ShiftState, int x, int y) {
  // A y below the picture is pulled back to its height before hit-testing.
  y = std::min(y, fMap.Picture().Height());
  fControls.ClearStatus();
  if (const std::optional<MapPlace> place = PlaceAt(x, y)) {
    // Only the reported Y is made relative to the image's top; the hit test above uses the
    // window's y unchanged.
    const int shownY = y - fMap.ImageRect().top;
    fControls.SetStatus(Format("X=%4d: Y=%4d | chromosome num=%4d: id=%s: nt=%lld-%lld", x, shownY,
                               place->chromosome, place->id.c_str(),
                               static_cast<long long>(place->first),
                               static_cast<long long>(place->last)));
    if (place->track != nullptr) fControls.AppendStatus(" |" + *place->track);
  }
  // While dragging, the band's span from its start column to x replaces the place report just
  // written.
  if (!fBand.Dragging()) return;
  fBand.MoveTo({x, y});
  fControls.SetStatus(RangeText(fBand.Start().x, x, fMap.Columns()));
}

// Any button's release finishes the band and handles pending messages before the span is shown.
// Shift alone zooms to the nucleotides between the band's columns; every other release opens the
// region report.
void Viewer::OnPointerUp(MouseButton, ShiftState shift, int x, int) {
  fBand.Finish();
  fHost.ProcessMessages();
  fControls.SetStatus(RangeText(fBand.Start().x, x, fMap.Columns()));
  if (shift.ShiftAlone()) {
    const NucleotideSpan span = NucleotidesBetween(fBand.Start().x, x, fMap.Columns());
    ZoomTo(ClampToInt32(span.first), ClampToInt32(span.last));
  } else {
    ShowRegionReport();
  }
}

void Viewer::ShowRegionReport() {
  const int y1 = std::min(fBand.Start().y, fBand.End().y);
  const int y2 = std::max(fBand.Start().y, fBand.End().y);
  const std::string ids = SelectedIds(y1, y2, ShownLayout(), fData.Chromosomes());
  // A band that touches no chromosome band lists nothing and opens no report.
  if (Trim(ids).empty()) return;
  const NucleotideSpan span = NucleotidesBetween(fBand.Start().x, fBand.End().x, fMap.Columns());
  // A range typed into the fields may show nucleotides beyond either end of the genome.
  if (span.last < 1 || span.first > fRange.RangeEnd()) {
    fHost.ShowMessageBox(BoxIcon::Warning, "Warning",
                         Format("The selection (nucleotides %lld to %lld) lies outside the genome, "
                                "which runs from 1 to %d: nothing is listed.",
                                static_cast<long long>(span.first),
                                static_cast<long long>(span.last), fRange.RangeEnd()));
    return;
  }
  // Clamped only after the outside check: a band over nt -200..500 of a genome of 1..10000 is
  // reported as 1..500.
  const int32_t first = ClampToInt32(std::max<int64_t>(span.first, 1));
  const int32_t last = ClampToInt32(std::min<int64_t>(span.last, fRange.RangeEnd()));
  // The report is built as one text, as the text box holds it: a line list of hundreds of
  // thousands of rows would cost more than reading the track files.
  std::string report = "Selected chromosomes: " + ids + "\n" +
                       Format("Selected nucleotides: %d - %d\n", first, last);
  {
    WaitCursor wait(fHost);
    const std::vector<std::string>& tracks = fTracks.Paths();
    for (size_t k = 0; k < tracks.size(); ++k) {
      // The rows drawn for the track, when they are of its file as it is, answer the region.
      const std::shared_ptr<const TrackRows> rows = fPicture.RowsOf(static_cast<int>(k));
      // Declared inside the loop so that the address handed to AddTrackReport stays valid for the
      // whole call.
      std::optional<ParsedTrack> parsed;
      if (rows) parsed.emplace(ParsedTrack{*rows, fData.Chromosomes()});
      AddTrackReport(report, fData.Folders().root, tracks[k], ids, first, last, &fHost,
                     parsed ? &*parsed : nullptr);
    }
  }
  // After the modal list closes, a chosen zoom moves to first..last, widened by WholePixels to
  // whole pixel columns.
  fGeneList.SetRegion(ids, first, last, std::move(report));
  fGeneList.OnShow();
  fHost.ShowModal(fGeneList);
  if (fGeneList.ZoomInChosen()) {
    const NtRange shown = WholePixels(first, last);
    fRange.MoveTo(shown.first, shown.last);
  }
}

}  // namespace strandelia
