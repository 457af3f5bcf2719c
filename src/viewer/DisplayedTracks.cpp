#include "viewer/DisplayedTracks.h"

#include <algorithm>

#include "base/TextCase.h"

namespace strandelia {

void DisplayedTracks::Show(const std::string& path) {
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

}  // namespace strandelia
