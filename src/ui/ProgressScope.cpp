/*
 * Throttles progress reports: Advance calls Check only after each stride of work, and Check
 * reports only once kInterval has passed since the last report or the start.
 */
#include "ui/ProgressScope.h"

#include <algorithm>

#include "ui/Host.h"

namespace strandelia {

ProgressScope::ProgressScope(Host& host, std::string task, long long total)
    : fHost(host),
      fTask(std::move(task)),
      fTotal(total),
      fStride(std::max(1LL, total / 1000)),
      fLastReport(host.Now()) {}

ProgressScope::~ProgressScope() {
  if (fShown) fHost.EndProgress();
}

void ProgressScope::Check(long long done) {
  fNextCheck = done + fStride;
  const Clock::time_point now = fHost.Now();
  if (now - fLastReport < kInterval) return;
  fLastReport = now;
  // The destructor ends progress only if some progress was shown.
  fShown = true;
  fHost.ShowProgress(fTask, done, fTotal);
}

}  // namespace strandelia
