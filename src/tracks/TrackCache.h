#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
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

  // Tracks of fewer rows parse faster than their rows file would be written.
  static constexpr size_t kDefaultSavedRows = 1'000'000;

  explicit TrackCache(size_t budgetBytes = kDefaultBudget) : fBudget(budgetBytes) {}
  // Waits for the rows files being written.
  ~TrackCache();
  TrackCache(const TrackCache&) = delete;
  TrackCache& operator=(const TrackCache&) = delete;

  // From now on, the rows of a track of at least minimumRows rows are saved in folder (ending
  // in "/", made when first needed), and a later cache takes them from there instead of parsing
  // the file again while it is unchanged. An empty folder saves nothing. A rows file is written
  // on a thread of its own, so that showing the track does not wait for the disk.
  void SaveRowsIn(std::string folder, size_t minimumRows = kDefaultSavedRows) {
    FinishSaving();
    fRowsFolder = std::move(folder);
    fMinimumSavedRows = minimumRows;
  }

  // The rows of the regular file at nativePath, parsed now if not parsed as it is. Throws
  // UserError when the file cannot be read.
  std::shared_ptr<const TrackRows> Rows(TrackKind kind, const std::string& nativePath,
                                        const TrackParseContext& context);
  // Forgets every track whose path is not among nativePaths.
  void KeepOnly(const std::vector<std::string>& nativePaths);
  void Clear() { fEntries.clear(); }
  // Returns once every rows file begun is written (or has failed).
  void FinishSaving();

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
  std::shared_ptr<const TrackRows> ParseOrLoad(TrackKind kind, const std::string& nativePath,
                                               const TrackParseContext& context);

  size_t fBudget;
  std::string fRowsFolder;
  size_t fMinimumSavedRows = kDefaultSavedRows;
  uint64_t fClock = 0;
  std::unordered_map<std::string, Entry> fEntries;
  std::vector<std::thread> fSaving;
};

}  // namespace strandelia
