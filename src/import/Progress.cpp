/*
 * Draws a bar on standard error and tells an optional listener of each percent done. Update in the
 * header calls Draw only once done reaches fNextDraw, and each Draw sets that mark one percent
 * further on.
 */
#include "import/Progress.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <utility>

namespace strandelia {

Progress::Progress(std::string label, uint64_t total, Listener listener)
    : fLabel(std::move(label)),
      fTotal(total),
      fListener(std::move(listener)),
      fDrawn(Wanted(total, ::isatty(STDERR_FILENO) != 0)),
      fNextDraw(fDrawn || (fListener && total > 0) ? 0 : std::numeric_limits<uint64_t>::max()) {}

// The bar stays as last drawn: a conversion that stopped on an error does not claim 100%.
Progress::~Progress() {
  if (fShown) std::fputc('\n', stderr);
}

void Progress::Draw(uint64_t done) {
  constexpr int kWidth = 40;
  if (done > fTotal) done = fTotal;
  const int percent = static_cast<int>(done * 100 / fTotal);
  if (fListener) fListener(done, fTotal);
  if (fDrawn) {
    fShown = true;
    const int filled = percent * kWidth / 100;
    std::fprintf(stderr, "\r%s [%.*s%*s] %3d%%", fLabel.c_str(), filled,
                 "########################################", kWidth - filled, "", percent);
    std::fflush(stderr);
  }
  // Example: fTotal 200 at 3% sets the next draw at 4 * 200 / 100 = 8.
  fNextDraw = percent >= 100 ? std::numeric_limits<uint64_t>::max()
                             : (static_cast<uint64_t>(percent) + 1) * fTotal / 100;
}

}  // namespace strandelia
