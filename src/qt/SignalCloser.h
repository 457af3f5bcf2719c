#pragma once

#include <signal.h>

#include <QObject>
#include <array>
#include <functional>

namespace strandelia {

// Turns SIGTERM, SIGINT and SIGHUP into a call on the event loop: the handlers only request an
// interruption and write to a pipe, and a socket notifier on its other end runs onSignal.
class SignalCloser : public QObject {
 public:
  SignalCloser(std::function<void()> onSignal, QObject* parent = nullptr);
  ~SignalCloser() override;
  SignalCloser(const SignalCloser&) = delete;
  SignalCloser& operator=(const SignalCloser&) = delete;

 private:
  std::function<void()> fOnSignal;
  int fReadFd = -1;
  std::array<struct sigaction, 3> fPrevious{};
};

}  // namespace strandelia
