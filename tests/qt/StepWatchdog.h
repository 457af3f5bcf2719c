#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace strandelia::testing {

// Ends the process with a message naming the step when one step takes longer than the limit: a
// hang cannot be recovered from inside, but it can say where it happened.
class StepWatchdog {
 public:
  explicit StepWatchdog(std::chrono::seconds limit) : fLimit(limit), fThread([this] { watch(); }) {}
  ~StepWatchdog() {
    {
      const std::lock_guard lock(fMutex);
      fStopping = true;
    }
    fWake.notify_one();
    fThread.join();
  }
  StepWatchdog(const StepWatchdog&) = delete;
  StepWatchdog& operator=(const StepWatchdog&) = delete;

  // The step described starts now; the limit counts from here.
  void begin(std::string step) {
    const std::lock_guard lock(fMutex);
    fStep = std::move(step);
    fDeadline = std::chrono::steady_clock::now() + fLimit;
    fWatching = true;
    fWake.notify_one();
  }
  void end() {
    const std::lock_guard lock(fMutex);
    fWatching = false;
  }

 private:
  void watch() {
    std::unique_lock lock(fMutex);
    while (!fStopping) {
      if (!fWatching) {
        fWake.wait(lock);
        continue;
      }
      if (fWake.wait_until(lock, fDeadline) == std::cv_status::timeout && fWatching &&
          std::chrono::steady_clock::now() >= fDeadline) {
        std::fprintf(stderr, "random use: no answer for %lld s in %s\n",
                     static_cast<long long>(fLimit.count()), fStep.c_str());
        std::fflush(stderr);
        std::abort();
      }
    }
  }

  const std::chrono::seconds fLimit;
  std::mutex fMutex;
  std::condition_variable fWake;
  std::string fStep;
  std::chrono::steady_clock::time_point fDeadline;
  bool fWatching = false;
  bool fStopping = false;
  std::thread fThread;
};

}  // namespace strandelia::testing
