#pragma once

#include <QObject>
#include <functional>
#include <utility>
#include <vector>

namespace strandelia {

// Handlers that toolkit events ask for, run later from the event loop: never inside a layout or
// another toolkit event, never while a handler waits in a nested loop (a box, a dialog, events
// processed during long work), and once however often they were asked for before they ran.
class HandlerQueue : public QObject {
 public:
  explicit HandlerQueue(QObject* parent = nullptr);

  // Asks for work under a key (usually the object that asks). Work already waiting under that
  // key keeps its place in the queue and is replaced.
  void post(const void* key, std::function<void()> work);
  // Drops everything that waits, for a window that is going away.
  void clear();
  bool isPending(const void* key) const;
  // True while a handler waits in a nested loop; queued work waits for it to end.
  bool isBusy() const { return fNesting > 0; }

  // Marks a nested loop for its lifetime.
  class Nesting {
   public:
    explicit Nesting(HandlerQueue& queue);
    ~Nesting();
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

   private:
    HandlerQueue& fQueue;
  };

 private:
  void schedule();
  void runPending();

  std::vector<std::pair<const void*, std::function<void()>>> fPending;
  int fNesting = 0;
  // Counts clear(), so that a batch being run stops when the queue is cleared under it.
  int fGeneration = 0;
  bool fScheduled = false;
};

}  // namespace strandelia
