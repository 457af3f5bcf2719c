#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace strandelia {

// A visible range of nucleotides, both ends included.
struct NtRange {
  int32_t first = 0;
  int32_t last = 0;
  bool operator==(const NtRange&) const = default;
};

// The ranges zoomed to, the newest last.
class ZoomHistory {
 public:
  void Record(NtRange range) { fEntries.push_back(range); }
  // The newest entry becomes range: a pan run moves one entry along.
  void ReplaceNewest(NtRange range) { fEntries.back() = range; }
  void Clear() { fEntries.clear(); }
  bool Empty() const { return fEntries.empty(); }
  const std::vector<NtRange>& Entries() const { return fEntries; }

  // Removes the newest zoom and returns the range of the one before, which stays; none when no
  // entry remains.
  std::optional<NtRange> Undo();

 private:
  std::vector<NtRange> fEntries;
};

}  // namespace strandelia
