#pragma once

#include <chrono>
#include <string>

namespace strandelia {

class Host;

// Tells the host how far long work is. Advance is cheap enough to call for every chunk or row;
// the host hears of it only after the work has run for kInterval, and then at most once per
// kInterval, so short work shows nothing. The progress ends with the scope, also when the work
// throws.
class ProgressScope {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kInterval{50};

  // total is the amount Advance counts up to; 0 or less when it is not known. The host's clock
  // times the work.
  ProgressScope(Host& host, std::string task, long long total);
  ~ProgressScope();
  ProgressScope(const ProgressScope&) = delete;
  ProgressScope& operator=(const ProgressScope&) = delete;

  // done is the amount done so far.
  void Advance(long long done) {
    if (done >= fNextCheck) Check(done);
  }

 private:
  void Check(long long done);

  Host& fHost;
  std::string fTask;
  long long fTotal;
  // The clock is read about a thousand times over the whole work, not at every call.
  long long fStride;
  long long fNextCheck = 0;
  Clock::time_point fLastReport;
  bool fShown = false;
};

}  // namespace strandelia
