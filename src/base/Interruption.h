#pragma once

#include <atomic>

namespace strandelia {

// Thrown when a signal asked the program to stop. It is no std::exception, so the dispatch point
// does not turn it into an error box: it unwinds to the front end, which writes the error log and
// ends the program.
struct Interrupted {};

// Async-signal-safe: the SIGTERM, SIGINT and SIGHUP handlers call it. signal is reported back by
// InterruptionSignal (0 when the request came from no signal).
void RequestInterruption(int signal = 0) noexcept;
bool InterruptionRequested() noexcept;
int InterruptionSignal() noexcept;
// Cheap enough to call once per row: long loops call it so that a signal stops them within
// milliseconds.
void ThrowIfInterrupted();
// Forgets a request; for tests that interrupt the program they run in.
void ClearInterruption() noexcept;

// While it lasts, ThrowIfInterrupted on the thread that made it throws once cancel is set too:
// work the window runs on a thread of its own stops when the user cancels it.
class CancelOnThisThread {
 public:
  explicit CancelOnThisThread(const std::atomic<bool>& cancel);
  ~CancelOnThisThread();
  CancelOnThisThread(const CancelOnThisThread&) = delete;
  CancelOnThisThread& operator=(const CancelOnThisThread&) = delete;

 private:
  const std::atomic<bool>* fOuter;
};

}  // namespace strandelia
