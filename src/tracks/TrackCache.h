#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "tracks/TrackParser.h"

namespace strandelia {

// Parsed tracks by file: a file is read again only when its identity (device, inode, size,
// modification and status change times) changed since it was parsed. The cache holds at most
// its budget of bytes, giving up the tracks drawn least recently first; pictures that show a
// track keep its rows alive on their own.
class TrackCache {
 public:
  static constexpr size_t kDefaultBudget = size_t{1} << 30;

  explicit TrackCache(size_t budgetBytes = kDefaultBudget) : fBudget(budgetBytes) {}

  // The rows of the regular file at nativePath, parsed now if not parsed as it is. Throws
  // UserError when the file cannot be read.
  std::shared_ptr<const TrackRows> Rows(TrackKind kind, const std::string& nativePath,
                                        const TrackParseContext& context);
  // Forgets every track whose path is not among nativePaths.
  void KeepOnly(const std::vector<std::string>& nativePaths);
  void Clear() { fEntries.clear(); }

  size_t MemoryBytes() const;
  size_t Size() const { return fEntries.size(); }

 private:
  struct Entry {
    TrackKind kind;
    std::shared_ptr<const TrackRows> rows;
    size_t bytes;
    uint64_t lastUse;
  };
  void Evict(const std::string& keep);

  size_t fBudget;
  uint64_t fClock = 0;
  std::unordered_map<std::string, Entry> fEntries;
};

}  // namespace strandelia
