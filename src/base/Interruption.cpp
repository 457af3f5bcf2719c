/*
 * Keeps one process-wide request flag that the signal handlers set, plus a pointer for each thread
 * to a cancel flag. ThrowIfInterrupted throws when either is set.
 */
#include "base/Interruption.h"

#include <algorithm>
#include <atomic>

namespace strandelia {
namespace {

// Signal handlers may only touch lock-free atomics.
std::atomic<int> gSignal{-1};
static_assert(std::atomic<int>::is_always_lock_free);

// CancelOnThisThread saves the previous pointer and restores it on destruction, so nested scopes
// stack. They must end in reverse order on the thread that made them.
thread_local const std::atomic<bool>* tCancel = nullptr;

}  // namespace

void RequestInterruption(int signal) noexcept {
  gSignal.store(signal, std::memory_order_relaxed);
}

bool InterruptionRequested() noexcept {
  return gSignal.load(std::memory_order_relaxed) >= 0;
}

int InterruptionSignal() noexcept {
  // -1 means no request. A request made without a signal stores 0, so both report 0.
  return std::max(gSignal.load(std::memory_order_relaxed), 0);
}

void ThrowIfInterrupted() {
  if (InterruptionRequested() || (tCancel != nullptr && tCancel->load(std::memory_order_relaxed))) {
    throw Interrupted{};
  }
}

CancelOnThisThread::CancelOnThisThread(const std::atomic<bool>& cancel) : fOuter(tCancel) {
  tCancel = &cancel;
}

CancelOnThisThread::~CancelOnThisThread() {
  tCancel = fOuter;
}

void ClearInterruption() noexcept {
  gSignal.store(-1, std::memory_order_relaxed);
}

}  // namespace strandelia
