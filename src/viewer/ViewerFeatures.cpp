// What the viewer says of the features on the map: the tooltip's lines and the map's labels.
#include <algorithm>

#include "system/FileIo.h"
#include "tracks/TrackFile.h"
#include "viewer/FeatureLookup.h"
#include "viewer/Viewer.h"

namespace strandelia {

std::vector<std::string> Viewer::TrackFiles() const {
  std::vector<std::string> files;
  for (const std::string& path : fTracks.Paths()) {
    files.push_back(FindTrackFile(NativePath(fData.Folders().root + path)).value_or(""));
  }
  return files;
}

std::vector<std::string> Viewer::FeaturesAt(int x, int y) const {
  const std::optional<MapPlace> place = PlaceAt(x, y);
  if (!place || place->row < 0) return {};
  // The column's nucleotides: a scale's worth from its first.
  const int64_t last = std::max(place->first, place->last - 1);
  return strandelia::FeaturesAt(fPicture, TrackFiles()[static_cast<size_t>(place->row)], place->row,
                                place->chromosome, place->first, last);
}

const std::vector<FeatureLabel>& Viewer::FeatureLabelsIn(int top, int bottom) const {
  int firstBand;
  int lastBand;
  fPicture.BandsTouching(top, bottom, firstBand, lastBand);
  LabelMemo& memo = fLabels;
  const bool known = memo.picture.SameDrawing(fPicture) && memo.firstBand <= firstBand &&
                     lastBand <= memo.lastBand;
  if (!known) {
    // A little more than asked for, so that scrolling a few rows reads nothing again.
    const int more = std::max(1, lastBand - firstBand + 1);
    memo.picture = fPicture;
    memo.firstBand = std::max(1, firstBand - more);
    memo.lastBand = std::min(fData.ChromosomeCount(), lastBand + more);
    memo.labels = FeatureLabelsOf(fPicture, TrackFiles(), memo.firstBand, memo.lastBand);
  }
  return memo.labels;
}

}  // namespace strandelia
