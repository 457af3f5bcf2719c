/*
 * Keeps parsed track rows by path, reusing an entry only while the file's identity and the track
 * kind still match; otherwise it loads saved rows or parses the file afresh. Each use stamps the
 * entry from a rising clock, and Evict drops the least recently used entries beyond the byte
 * budget. Large parses are written to a rows file on background threads, which FinishSaving joins.
 */
#include "tracks/TrackCache.h"

#include <algorithm>

#include "system/FileIo.h"
#include "tracks/RowsFile.h"

namespace strandelia {

std::shared_ptr<const TrackRows> TrackCache::Rows(TrackKind kind, const std::string& nativePath,
                                                  const TrackParseContext& context) {
  const auto found = fEntries.find(nativePath);
  if (found != fEntries.end()) {
    // A file that is gone, has changed, or is read as another kind drops its entry and is read
    // again.
    const std::optional<FileIdentity> identity = IdentityOf(nativePath);
    if (identity && found->second.kind == kind && *identity == found->second.rows->source) {
      found->second.lastUse = ++fClock;
      return found->second.rows;
    }
    fEntries.erase(found);
  }
  std::shared_ptr<const TrackRows> rows = ParseOrLoad(kind, nativePath, context);
  fEntries[nativePath] = Entry{kind, rows, rows->MemoryBytes(), ++fClock};
  // The track just added is kept even when it alone exceeds the budget.
  Evict(nativePath);
  return rows;
}

std::shared_ptr<const TrackRows> TrackCache::ParseOrLoad(TrackKind kind,
                                                         const std::string& nativePath,
                                                         const TrackParseContext& context) {
  if (fRowsFolder.empty()) return ParseTrack(kind, nativePath, context);
  const uint64_t key = RowsContextKey(kind, context);
  const std::string saved = fRowsFolder + RowsFileName(nativePath, kind);
  if (const std::optional<FileIdentity> identity = IdentityOf(nativePath)) {
    if (auto rows = LoadRows(saved, *identity, key, context.chromosomeCount)) return rows;
  }
  std::shared_ptr<const TrackRows> rows = ParseTrack(kind, nativePath, context);
  // Rows are saved only if the file did not change while it was being parsed.
  if (rows->rowCount >= fMinimumSavedRows && IdentityOf(nativePath) == rows->source) {
    // The thread holds its own pointer to the rows, so they stay alive until written even after
    // the cache drops its entry.
    fSaving.emplace_back([rows, key, saved, folder = fRowsFolder] {
      // The rows file only spares a later run the parse: failing to write it fails nothing.
      try {
        CreateDirectory(folder);
        SaveRows(*rows, key, saved);
      } catch (...) {
      }
    });
  }
  return rows;
}

void TrackCache::FinishSaving() {
  for (std::thread& saving : fSaving) saving.join();
  fSaving.clear();
}

// Joining here is needed because destroying a joinable std::thread calls std::terminate.
TrackCache::~TrackCache() {
  FinishSaving();
}

void TrackCache::Evict(const std::string& keep) {
  // More than one entry means some entry other than keep exists, so oldest is always found before
  // the erase.
  while (MemoryBytes() > fBudget && fEntries.size() > 1) {
    auto oldest = fEntries.end();
    for (auto entry = fEntries.begin(); entry != fEntries.end(); ++entry) {
      if (entry->first == keep) continue;
      if (oldest == fEntries.end() || entry->second.lastUse < oldest->second.lastUse) {
        oldest = entry;
      }
    }
    fEntries.erase(oldest);
  }
}

void TrackCache::KeepOnly(const std::vector<std::string>& nativePaths) {
  std::erase_if(fEntries, [&](const auto& entry) {
    return std::find(nativePaths.begin(), nativePaths.end(), entry.first) == nativePaths.end();
  });
}

size_t TrackCache::MemoryBytes() const {
  size_t bytes = 0;
  for (const auto& entry : fEntries) bytes += entry.second.bytes;
  return bytes;
}

}  // namespace strandelia
