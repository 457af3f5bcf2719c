#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "qt/RandomUseFiles.h"
#include "support/TestSupport.h"
#include "system/ProgramLocation.h"

namespace strandelia {

class QtSession;

namespace testing {

class ModalAnswerer;
class StepWatchdog;
class UserActions;

// A person using the real window at random, from a seed: the map, keys, the range fields, the
// locus box, menus, dialogs, resizes and files opened as tracks. After each step the window must
// have answered, left no modal window open that nothing waits on, and kept the visible range
// inside the genome. The same seed takes the same steps; a window closed by a step (Exit, a map
// opened or made) starts again as the program does, on the map it asked for.
class RandomUser {
 public:
  struct Options {
    int steps = 150;
    // The visible range must stay within 1 and the genome's range end. Off, a range outside is
    // only reported, and the run goes on.
    bool checkRange = true;
    // Prints every step and every answer to a modal window as it goes.
    bool trace = false;
  };

  RandomUser(uint64_t seed, Options options);
  ~RandomUser();
  RandomUser(const RandomUser&) = delete;
  RandomUser& operator=(const RandomUser&) = delete;

  struct Outcome {
    // The first problem found, naming the seed and the step; empty when there was none.
    std::string problem;
    // The first range outside the genome, while the range is not checked; empty when none.
    std::string rangeOutside;
  };
  // Runs the steps up to the first problem. A step that hangs ends the process with its name.
  Outcome run();

 private:
  // Starts the window on the map at location; a problem when it never finishes starting.
  std::string startSession(const ProgramLocation& location);
  void endSession();
  void describe(const QString& step);
  // Lets what the step set going finish: queued handlers, files being opened, a map being made.
  void settle();
  // What is wrong after the step, or empty.
  std::string problemAfterStep();
  std::string modalProblem();
  std::string rangeProblem();
  std::string named(const std::string& problem) const;
  void traceRange() const;

  const uint64_t fSeed;
  const Options fOptions;
  TempFolder fFolder;
  std::mt19937_64 fRandom;
  RandomUseFiles fFiles;
  ProgramLocation fLocation;
  std::unique_ptr<StepWatchdog> fWatchdog;
  std::unique_ptr<ModalAnswerer> fAnswerer;
  std::unique_ptr<QtSession> fSession;
  std::unique_ptr<UserActions> fActions;
  int fStep = 0;
  QString fStepText;
};

}  // namespace testing
}  // namespace strandelia
