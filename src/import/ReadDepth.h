#pragma once

#include <cstdint>
#include <optional>
#include <queue>
#include <string_view>
#include <vector>

#include "import/GraphRows.h"

namespace strandelia {

// The depth of one chromosome from its reads' matched blocks, given in order of their starts, as
// graph rows: means over windows of a width, or base by base for a width of 1; no read, no row.
// Only the ends of the blocks that cover the place reached are held, so memory follows the depth,
// and a stretch of one depth is written in one step, so time follows the reads, whatever the
// chromosome's length.
class ReadDepth {
 public:
  // The rows go to out under id; length is the chromosome's, where the last window ends.
  ReadDepth(std::string_view name, std::string_view id, int64_t length, int64_t window,
            ChromosomeFilter& filter, TrackWriter& out);

  // Everything before start is final: no block given later starts there.
  void Reach(int64_t start);
  // A matched block [start, end), start no earlier than the place reached.
  void Cover(int64_t start, int64_t end);
  // Writes what is left; nothing is given after it.
  void Finish();

 private:
  struct Step {
    int64_t at;
    int32_t change;
    bool operator>(const Step& other) const { return at > other.at; }
  };

  // The depth is one value over [from, to).
  void Span(int64_t from, int64_t to, int64_t depth);
  void Emit(int64_t start, int64_t end, double mean);
  void CloseWindow();

  int64_t fLength;
  int64_t fWindow;
  GraphRows<double> fRows;
  std::priority_queue<Step, std::vector<Step>, std::greater<>> fSteps;
  int64_t fReached = 0;  // the depth before here is written
  int64_t fDepth = 0;    // from fReached to the next step
  // The window whose sum is being taken, while one is.
  std::optional<int64_t> fOpen;
  int64_t fSum = 0;
};

}  // namespace strandelia
