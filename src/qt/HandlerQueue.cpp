#include "qt/HandlerQueue.h"

#include <QTimer>
#include <algorithm>

namespace strandelia {

HandlerQueue::HandlerQueue(QObject* parent) : QObject(parent) {}

void HandlerQueue::post(const void* key, std::function<void()> work) {
  const auto waiting = std::find_if(fPending.begin(), fPending.end(),
                                    [key](const auto& entry) { return entry.first == key; });
  if (waiting != fPending.end()) {
    waiting->second = std::move(work);
  } else {
    fPending.emplace_back(key, std::move(work));
  }
  schedule();
}

void HandlerQueue::clear() {
  fPending.clear();
  ++fGeneration;
}

bool HandlerQueue::isPending(const void* key) const {
  return std::any_of(fPending.begin(), fPending.end(),
                     [key](const auto& entry) { return entry.first == key; });
}

void HandlerQueue::schedule() {
  if (fScheduled || fNesting > 0 || fPending.empty()) return;
  fScheduled = true;
  QTimer::singleShot(0, this, &HandlerQueue::runPending);
}

void HandlerQueue::runPending() {
  fScheduled = false;
  // A nested loop that began after the scheduling reschedules as it ends.
  if (fNesting > 0) return;
  std::vector<std::pair<const void*, std::function<void()>>> batch;
  batch.swap(fPending);
  const int generation = fGeneration;
  for (auto& [key, work] : batch) {
    if (generation != fGeneration) return;
    work();
  }
  schedule();
}

HandlerQueue::Nesting::Nesting(HandlerQueue& queue) : fQueue(queue) {
  ++fQueue.fNesting;
}

HandlerQueue::Nesting::~Nesting() {
  // The handler that opened the loop goes on first; the timer fires once it has returned.
  if (--fQueue.fNesting == 0) fQueue.schedule();
}

}  // namespace strandelia
