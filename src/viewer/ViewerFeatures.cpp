// What the viewer says of the tracks on the map: the tooltip's lines, the map's labels and the
// marks of the shown tracks in the menus.
#include <algorithm>
#include <unordered_set>

#include "base/TextCase.h"
#include "catalogue/TrackMenus.h"

#include "system/FileIo.h"
#include "tracks/TrackFile.h"
#include "viewer/FeatureLookup.h"
#include "viewer/Viewer.h"

namespace strandelia {

namespace {

// A track path without its kind's extension, in folded case: what a menu item and a shown track
// have in common.
std::string TrackStem(std::string_view path) {
  const size_t dot = path.rfind('.');
  return FoldCase(path.substr(0, dot == std::string_view::npos ? path.size() : dot));
}

bool MarkItems(MenuItem& menu, const std::unordered_set<std::string>& shown) {
  bool changed = false;
  for (int i = 0; i < menu.Count(); ++i) {
    MenuItem& item = menu.Child(i);
    if (item.Count() > 0) {
      changed = MarkItems(item, shown) || changed;
    } else if (item.onClick && !item.IsSeparator()) {
      const bool checked = shown.count(TrackStem(TrackPathOf(item, TrackKind::Posn))) > 0;
      changed = changed || checked != item.checked;
      item.checked = checked;
    }
  }
  return changed;
}

}  // namespace

void Viewer::MarkShownTracks() {
  if (fSearchMenu == nullptr || fResetMenu == nullptr) return;
  std::unordered_set<std::string> shown;
  for (const std::string& path : fTracks.Paths()) shown.insert(TrackStem(path));
  bool changed = false;
  // The catalogue menus and temp lie between Search and Reset.
  for (int i = fMenuBar.IndexOf(*fSearchMenu) + 1; i < fMenuBar.IndexOf(*fResetMenu); ++i) {
    changed = MarkItems(fMenuBar.Child(i), shown) || changed;
  }
  if (changed) fHost.MenuChanged();
}

std::string Viewer::TrackFileOf(size_t k) const {
  const std::vector<std::string>& paths = fTracks.Paths();
  if (k >= paths.size()) return "";
  return FindTrackFile(NativePath(fData.Folders().root + paths[k])).value_or("");
}

std::vector<std::string> Viewer::TrackFiles() const {
  std::vector<std::string> files;
  for (size_t k = 0; k < fTracks.Paths().size(); ++k) files.push_back(TrackFileOf(k));
  return files;
}

std::vector<std::string> Viewer::FeaturesAt(int x, int y) const {
  const std::optional<MapPlace> place = PlaceAt(x, y);
  if (!place || place->row < 0) return {};
  // The column's nucleotides: a scale's worth from its first. Only the hovered track's file is
  // looked for: the pointer moves far more often than tracks change.
  const int64_t last = std::max(place->first, place->last - 1);
  return strandelia::FeaturesAt(fPicture, TrackFileOf(static_cast<size_t>(place->row)), place->row,
                                place->chromosome, place->lane, place->first, last);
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
