#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace strandelia {

// A progress bar on standard error, drawn only for inputs over 50 MB and only when standard error
// is a terminal, so logs and pipes never see it; and a listener, told of every percent done.
class Progress {
 public:
  using Listener = std::function<void(uint64_t done, uint64_t total)>;

  Progress(std::string label, uint64_t total, Listener listener = {});
  ~Progress();
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  // Cheap enough to call for every line: it draws only when the shown percentage changes.
  void Update(uint64_t done) {
    if (done >= fNextDraw) Draw(done);
  }

  static bool Wanted(uint64_t total, bool terminal) { return terminal && total > kThreshold; }

 private:
  static constexpr uint64_t kThreshold = 50'000'000;
  void Draw(uint64_t done);

  std::string fLabel;
  uint64_t fTotal;
  Listener fListener;
  bool fDrawn;
  uint64_t fNextDraw;
  bool fShown = false;
};

}  // namespace strandelia
