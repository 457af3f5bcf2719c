#pragma once

#include <map>
#include <string>
#include <vector>

#include "map/TrackLanes.h"

namespace strandelia {

// The tracks shown as rows of every chromosome band, by track path, in display order.
class DisplayedTracks {
 public:
  // Shows path in the last row, taking it out of the rows it had (letter case significant).
  void Show(const std::string& path);
  void RemoveLast();
  // Takes out the first row whose path equals path ignoring letter case.
  void RemoveIgnoringCase(const std::string& path);
  void Clear() { fPaths.clear(); }
  // Takes out row k; moves row k by rows up (negative) or down, within the list.
  void RemoveAt(int k);
  void Move(int k, int by);

  int Count() const { return static_cast<int>(fPaths.size()); }
  bool Empty() const { return fPaths.empty(); }
  const std::string& operator[](int row) const { return fPaths.at(static_cast<size_t>(row)); }
  const std::vector<std::string>& Paths() const { return fPaths; }

  // How row k lays out its overlapping rows; a track keeps its mode while it is shown, moved or
  // shown again.
  TrackMode ModeOf(int k) const;
  void SetMode(int k, TrackMode mode);
  // Whether any row is spread into lanes.
  bool AnySpread() const;

 private:
  std::vector<std::string> fPaths;
  std::map<std::string, TrackMode> fModes;  // by path; collapsed when missing
};

}  // namespace strandelia
