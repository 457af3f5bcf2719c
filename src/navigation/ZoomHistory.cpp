/*
 * Undo drops the newest range and returns the one now newest.
 */
#include "navigation/ZoomHistory.h"

namespace strandelia {

std::optional<NtRange> ZoomHistory::Undo() {
  if (!fEntries.empty()) fEntries.pop_back();
  if (fEntries.empty()) return std::nullopt;
  return fEntries.back();
}

}  // namespace strandelia
