/*
 * Tests how Dispatch runs an event handler for the host. A user error, a standard library
 * exception or an allocation failure becomes one error box, titled with the given caption, and the
 * next dispatch runs normally. FakeHost records only message boxes and wait-cursor changes, as
 * strings in call order, so each test compares the whole list. ErrorBoxText's full-stop rule is
 * checked apart from dispatch. An Interrupted exception shows no box and leaves Dispatch unless
 * the host's StopsInterruptionAtDispatch answers true.
 */
#include "ui/Host.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Interruption.h"
#include "base/UserError.h"

namespace strandelia {
namespace {

// Records what the core asks of the toolkit, in order.
class FakeHost : public Host {
 public:
  // One string per recorded call, in order; every other override adds nothing, so only boxes and
  // cursor changes ever appear here.
  std::vector<std::string> calls;

  void ShowMessageBox(BoxIcon icon, const std::string& title, const std::string& text) override {
    calls.push_back((icon == BoxIcon::Error ? "error box [" : "other box [") + title + "] " + text);
  }
  void SetWaitCursor(bool on) override { calls.push_back(on ? "wait on" : "wait off"); }
  void ProcessMessages() override {}
  void PictureChanged() override {}
  void ControlsChanged() override {}
  void MenuChanged() override {}
  void TimerChanged() override {}
  void CloseMainWindow() override {}
  bool StopsInterruptionAtDispatch() const override { return stopsInterruption; }

  // Read by StopsInterruptionAtDispatch; a test flips it to choose whether Dispatch swallows
  // Interrupted or lets it unwind.
  bool stopsInterruption = false;
};

// A full stop is added after a letter, a digit, a slash or a non-ASCII letter. It is not added
// after a stop, a closing parenthesis, a comma, a hyphen, a blank or a quote.
TEST(Host, ErrorBoxTextAddsAFullStopAfterHigherCodes) {
  struct Case {
    std::string message;
    std::string shown;
  };
  const Case cases[] = {
      {"Cannot open file", "Cannot open file."},
      {"Done.", "Done."},
      {"List index out of bounds (3)", "List index out of bounds (3)"},
      {"ends in a comma,", "ends in a comma,"},
      {"ends in a hyphen-", "ends in a hyphen-"},
      {"ends in a blank ", "ends in a blank "},
      {"ends in a quote\"", "ends in a quote\""},
      {"ends in a slash/", "ends in a slash/."},
      {"ends in a digit 5", "ends in a digit 5."},
      {"caf\xC3\xA9", "caf\xC3\xA9."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(ErrorBoxText(c.message), c.shown);
  }
}

TEST(Host, DispatchShowsOneErrorBoxAndGoesOn) {
  FakeHost host;
  int stepsDone = 0;
  Dispatch(host, "Genome", [&] {
    ++stepsDone;
    throw UserError("Cannot open file \"a\\b\". No such file or directory");
    // Never reached, because the throw ends the handler; this is why stepsDone stays 1.
    ++stepsDone;
  });
  EXPECT_EQ(stepsDone, 1);
  EXPECT_EQ(host.calls, std::vector<std::string>{
                            "error box [Genome] Cannot open file \"a\\b\". No such file or "
                            "directory."});

  // A dispatch after a failed one runs normally and records nothing new.
  Dispatch(host, "Genome", [&] { ++stepsDone; });
  EXPECT_EQ(stepsDone, 2);
  EXPECT_EQ(host.calls.size(), 1u);
}

TEST(Host, DispatchShowsEveryKindOfError) {
  struct Case {
    const char* name;
    std::function<void()> handler;
    std::string box;
  };
  const Case cases[] = {
      {"logic error", [] { throw std::out_of_range("Bad index"); },
       "error box [Genome] Bad index."},
      {"out of memory", [] { throw std::bad_alloc(); }, "error box [Genome] Out of memory."},
      {"already ends in a stop", [] { throw UserError("Not a colour."); },
       "error box [Genome] Not a colour."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeHost host;
    Dispatch(host, "Genome", c.handler);
    EXPECT_EQ(host.calls, std::vector<std::string>{c.box});
  }
}

// WaitCursor's destructor runs while the exception unwinds out of the handler, so "wait off" is
// recorded before Dispatch shows the box.
TEST(Host, WaitCursorIsRestoredBeforeTheErrorBox) {
  FakeHost host;
  Dispatch(host, "Genome", [&] {
    WaitCursor wait(host);
    throw UserError("Disk full");
  });
  EXPECT_EQ(host.calls,
            (std::vector<std::string>{"wait on", "wait off", "error box [Genome] Disk full."}));
}

TEST(Host, AnInterruptionShowsNoBoxAndUnwindsUnlessTheHostStopsIt) {
  FakeHost host;
  EXPECT_THROW(Dispatch(host, "Genome",
                        [&] {
                          WaitCursor wait(host);
                          throw Interrupted{};
                        }),
               Interrupted);
  // From here the host stops interruptions, so Dispatch returns normally. Neither dispatch shows a
  // box, which leaves only the cursor pair from the first.
  host.stopsInterruption = true;
  EXPECT_NO_THROW(Dispatch(host, "Genome", [] { throw Interrupted{}; }));
  EXPECT_EQ(host.calls, (std::vector<std::string>{"wait on", "wait off"}));
}

}  // namespace
}  // namespace strandelia
