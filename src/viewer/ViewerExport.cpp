// The viewer's map exports.
#include <algorithm>
#include <limits>

#include "base/UserError.h"
#include "catalogue/TrackMenus.h"
#include "figures/Figure.h"
#include "geometry/MapGeometry.h"
#include "geometry/NucleotideAxis.h"
#include "map/MapPicture.h"
#include "ui/ProgressScope.h"
#include "viewer/FeatureLookup.h"
#include "viewer/Viewer.h"

namespace strandelia {
namespace {

constexpr int kGenomeMapWidth = 10000;

}  // namespace

MapPicture Viewer::DrawMapAt(int width, int32_t first, int32_t last, int32_t scale) {
  MapPicture& map = fMap.Picture();
  const int shownWidth = map.Width();
  const int32_t shownFirst = fMap.FirstNt();
  const int32_t shownLast = fMap.LastNt();
  // The window's map is drawn again as it was, whatever stops this drawing. That redraw throws
  // as every redraw does, so it is not left to a destructor: its error, if any, takes the place of
  // this drawing's.
  const auto restore = [&] {
    map.SetSize(shownWidth, map.Height());
    fMap.SetVisibleRange(shownFirst, shownLast);
    RedrawMap();
  };
  try {
    fMap.SetVisibleRange(first, last);
    fMap.SetNtPerPixel(scale);
    DrawGeometry geometry = fMap.Geometry();
    geometry.layout = SpreadLayout(geometry);
    geometry.displayed = geometry.layout.Displayed();
    map.SetSize(width, static_cast<int>(std::min<int64_t>(geometry.layout.MapHeight(),
                                                          std::numeric_limits<int>::max())));
    map.Clear(geometry, fData.ChromosomeCount());
    for (int n = 1; n <= fData.ChromosomeCount(); ++n) {
      fMap.DrawChromosome(n, fData.Chromosomes().lengths.at(static_cast<size_t>(n)));
    }
    DrawTracks();
    fMap.DrawSeparators();
  } catch (...) {
    restore();
    throw;
  }
  MapPicture drawn = map;
  restore();
  return drawn;
}

void Viewer::SaveGenomeMap() {
  WaitCursor wait(fHost);
  const std::string path = fData.Folders().root + "genome_map.bmp";
  const MapPicture map = DrawMapAt(kGenomeMapWidth, 1, fData.RangeEnd(),
                                   ScaleOf(1, fData.RangeEnd(), kGenomeMapWidth));
  {
    ProgressScope progress(fHost, "Saving genome_map.bmp", map.Height());
    SaveBmp(map, path, &progress);
  }
  fHost.FileWritten(path);
}

void Viewer::SaveScreenMap() {
  WaitCursor wait(fHost);
  const std::string path = fData.Folders().root + "screen_map.bmp";
  SaveBmp(fPicture, path);
  fHost.FileWritten(path);
}

MapSubject Viewer::Subject() const {
  MapSubject subject;
  subject.ids = fData.Chromosomes().ids;
  subject.ids.resize(static_cast<size_t>(fData.ChromosomeCount()) + 1);
  for (const std::string& path : fTracks.Paths()) subject.captions.push_back(TrackCaptionOf(path));
  subject.first = fMap.FirstNt();
  subject.last = fMap.LastNt();
  subject.scale = fMap.NtPerPixel();
  subject.rowHeight = fMap.RowHeight();
  subject.layout = fPicture.Geometry().layout;
  return subject;
}

void Viewer::ExportFigure(const std::string& path, const FigureOptions& options, bool wholeGenome) {
  WaitCursor wait(fHost);
  const std::optional<FigureFormat> format = FigureFormatOf(path);
  if (!format) throw UserError(UnknownFigureFormatMessage(path));
  MapSubject subject = Subject();
  if (wholeGenome) {
    subject.first = 1;
    subject.last = fData.RangeEnd();
  } else {
    // What the screen's columns draw, not the tail of the range that fills no whole column.
    const DrawGeometry& screen = fPicture.Geometry();
    const NucleotideAxis shown =
        ShownAxis(screen.first, screen.last, screen.scale, fPicture.Width());
    subject.first = static_cast<int32_t>(shown.First());
    subject.last = static_cast<int32_t>(shown.Last());
  }
  FigureLayout layout = LayOutFigure(subject, *format, options, fPicture.Width());
  const MapPicture map = DrawMapAt(layout.columns, subject.first, subject.last, layout.scale);
  subject.scale = layout.scale;
  // Spread tracks take the lanes of the figure's own scale, and the figure their height.
  subject.layout = map.Geometry().layout;
  layout = LayOutFigure(subject, *format, options, fPicture.Width());
  subject.labels = FeatureLabelsOf(map, TrackFiles(), 1, fData.ChromosomeCount());
  // What a killed figure write left there goes now, wherever that is: a start sweeps only the
  // map's own folders.
  RemoveStrayTemporaryFilesBeside(path);
  WriteFigure(path, *format, layout, subject, map, options.dpi);
  fHost.FileWritten(path);
}

void Viewer::ExportAskedFigure() {
  if (fLastFigure.path.empty()) fLastFigure.path = fData.Folders().root + "figure.pdf";
  const std::optional<FigureRequest> request = fHost.AskFigure(fLastFigure);
  if (!request) return;
  fLastFigure = *request;
  ExportFigure(request->path, FigureOptions{static_cast<double>(request->width), request->dpi},
               request->wholeGenome);
}

}  // namespace strandelia
