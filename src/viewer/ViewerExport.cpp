// The viewer's map exports.
#include "geometry/MapGeometry.h"
#include "map/MapPicture.h"
#include "ui/ProgressScope.h"
#include "viewer/Viewer.h"

namespace strandelia {
namespace {

constexpr int kGenomeMapWidth = 10000;

}  // namespace

void Viewer::SaveGenomeMap() {
  WaitCursor wait(fHost);
  MapPicture& map = fMap.Picture();
  const std::string path = fData.Folders().root + "genome_map.bmp";
  const int width = map.Width();
  const int32_t first = fMap.FirstNt();
  const int32_t last = fMap.LastNt();
  map.SetSize(kGenomeMapWidth, map.Height());
  fMap.SetVisibleRange(1, fData.RangeEnd());
  fMap.SetNtPerPixel(ScaleOf(1, fData.RangeEnd(), kGenomeMapWidth));
  map.Clear(fMap.Geometry(fTracks.Count()), fData.ChromosomeCount());
  for (int n = 1; n <= fData.ChromosomeCount(); ++n)
    fMap.DrawChromosome(n, fData.Chromosomes().lengths.at(static_cast<size_t>(n)));
  DrawTracks();
  fMap.DrawSeparators();
  {
    ProgressScope progress(fHost, "Saving genome_map.bmp", map.Height());
    SaveBmp(map, path, &progress);
  }
  fHost.FileWritten(path);
  map.SetSize(width, map.Height());
  fMap.SetVisibleRange(first, last);
  RedrawMap();
}

void Viewer::SaveScreenMap() {
  WaitCursor wait(fHost);
  const std::string path = fData.Folders().root + "screen_map.bmp";
  SaveBmp(fPicture, path);
  fHost.FileWritten(path);
}

}  // namespace strandelia
