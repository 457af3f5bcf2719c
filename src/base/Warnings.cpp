/*
 * Keeps, under one mutex, every warning message given so far and those not yet taken. A repeat is
 * dropped for the rest of the run, and taking a warning empties the pending ones.
 */
#include "base/Warnings.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace strandelia {
namespace {

struct Kept {
  std::mutex mutex;
  std::vector<std::string> said;
  std::vector<std::string> pending;
};

Kept& Warnings() {
  static Kept kept;
  return kept;
}

}  // namespace

void WarnOnce(const std::string& message) {
  Kept& kept = Warnings();
  const std::lock_guard lock(kept.mutex);
  // A message said before is neither kept nor made pending again, even after it was taken.
  if (std::find(kept.said.begin(), kept.said.end(), message) != kept.said.end()) return;
  kept.said.push_back(message);
  kept.pending.push_back(message);
}

std::vector<std::string> TakeWarnings() {
  Kept& kept = Warnings();
  const std::lock_guard lock(kept.mutex);
  return std::exchange(kept.pending, {});
}

}  // namespace strandelia
