#include "qt/SignalCloser.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <stdexcept>

#include "base/Interruption.h"

namespace strandelia {
namespace {

constexpr std::array<int, 3> kSignals = {SIGTERM, SIGINT, SIGHUP};
volatile std::sig_atomic_t gWriteFd = -1;

void WriteWakeByte(int signal) {
  const int savedErrno = errno;
  // Work running on the event loop's thread stops at its next check; the pipe then closes the
  // window.
  RequestInterruption(signal);
  const char byte = 1;
  // A full pipe already holds a wake-up; nothing else can be done inside a handler.
  [[maybe_unused]] const ssize_t written = ::write(gWriteFd, &byte, 1);
  errno = savedErrno;
}

}  // namespace

SignalCloser::SignalCloser(std::function<void()> onSignal, QObject* parent)
    : QObject(parent), fOnSignal(std::move(onSignal)) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("cannot create a pipe");
  fReadFd = fds[0];
  gWriteFd = fds[1];
  auto* notifier = new QSocketNotifier(fReadFd, QSocketNotifier::Read, this);
  connect(notifier, &QSocketNotifier::activated, this, [this] {
    char bytes[16];
    while (::read(fReadFd, bytes, sizeof bytes) > 0) {
    }
    fOnSignal();
  });
  struct sigaction action {};
  action.sa_handler = WriteWakeByte;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (size_t i = 0; i < kSignals.size(); ++i) ::sigaction(kSignals[i], &action, &fPrevious[i]);
}

SignalCloser::~SignalCloser() {
  for (size_t i = 0; i < kSignals.size(); ++i) ::sigaction(kSignals[i], &fPrevious[i], nullptr);
  ::close(gWriteFd);
  gWriteFd = -1;
  ::close(fReadFd);
}

}  // namespace strandelia
