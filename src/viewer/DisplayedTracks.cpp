/*
 * Keeps the shown track paths in display order, plus a mode per path. Modes are keyed by path
 * rather than row, so moving, removing or re-showing a row keeps its mode; collapsed is stored as
 * absence.
 */
#include "viewer/DisplayedTracks.h"

#include <algorithm>

#include "base/TextCase.h"

namespace strandelia {

void DisplayedTracks::Show(const std::string& path) {
  // Removes every equal path first, so [a, b, c] with Show(a) becomes [b, c, a].
  std::erase(fPaths, path);
  fPaths.push_back(path);
}

void DisplayedTracks::RemoveLast() {
  if (!fPaths.empty()) fPaths.pop_back();
}

void DisplayedTracks::RemoveIgnoringCase(const std::string& path) {
  const auto found = std::find_if(fPaths.begin(), fPaths.end(),
                                  [&](const std::string& shown) { return SameText(shown, path); });
  if (found != fPaths.end()) fPaths.erase(found);
}

void DisplayedTracks::RemoveAt(int k) {
  if (k >= 0 && k < Count()) fPaths.erase(fPaths.begin() + k);
}

void DisplayedTracks::Move(int k, int by) {
  // Clamps the target into the list: in [a, b, c], Move(0, 5) targets 2 and gives [b, c, a].
  const int to = std::clamp(k + by, 0, Count() - 1);
  if (k < 0 || k >= Count() || to == k) return;
  std::string path = std::move(fPaths[static_cast<size_t>(k)]);
  fPaths.erase(fPaths.begin() + k);
  fPaths.insert(fPaths.begin() + to, std::move(path));
}

TrackMode DisplayedTracks::ModeOf(int k) const {
  if (k < 0 || k >= Count()) return TrackMode::Collapsed;
  const auto found = fModes.find(fPaths[static_cast<size_t>(k)]);
  return found == fModes.end() ? TrackMode::Collapsed : found->second;
}

void DisplayedTracks::SetMode(int k, TrackMode mode) {
  if (k < 0 || k >= Count()) return;
  const std::string& path = fPaths[static_cast<size_t>(k)];
  if (mode == TrackMode::Collapsed) {
    // Erasing keeps fModes limited to non-collapsed entries.
    fModes.erase(path);
  } else {
    fModes[path] = mode;
  }
}

bool DisplayedTracks::AnySpread() const {
  for (int k = 0; k < Count(); ++k) {
    if (ModeOf(k) != TrackMode::Collapsed) return true;
  }
  return false;
}

}  // namespace strandelia
