/*
 * Tests ProgressScope against a host whose clock is the global gNow, moved by hand, and which
 * counts clock reads in gClockReads. The scope calls ShowProgress only once 50 ms have passed
 * since it began, and then at most once per 50 ms. Its end calls EndProgress only if something was
 * shown, and it does so even when the work throws. SetUp resets both globals because each test
 * starts its scope at time zero.
 */
#include "ui/ProgressScope.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ui/Host.h"

namespace strandelia {
namespace {

using namespace std::chrono_literals;

// Global so that a test can move time while ProgressHost::Now reads it.
ProgressScope::Clock::time_point gNow;
int gClockReads = 0;

class ProgressHost : public Host {
 public:
  std::vector<std::string> calls;

  ProgressScope::Clock::time_point Now() const override {
    ++gClockReads;
    return gNow;
  }
  void ShowProgress(const std::string& task, long long done, long long total) override {
    calls.push_back(task + " " + std::to_string(done) + "/" + std::to_string(total));
  }
  void EndProgress() override { calls.push_back("end"); }
  void ShowMessageBox(BoxIcon, const std::string&, const std::string&) override {}
  void SetWaitCursor(bool) override {}
  void ProcessMessages() override {}
  void PictureChanged() override {}
  void ControlsChanged() override {}
  void MenuChanged() override {}
  void TimerChanged() override {}
  void CloseMainWindow() override {}
};

class ProgressScopeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gNow = ProgressScope::Clock::time_point{};
    gClockReads = 0;
  }
};

TEST_F(ProgressScopeTest, HostHearsOnlyAfterAnIntervalAndAtMostOncePerInterval) {
  ProgressHost host;
  {
    ProgressScope progress(host, "Reading", 100);
    progress.Advance(10);
    gNow += 49ms;
    progress.Advance(20);
    EXPECT_TRUE(host.calls.empty()) << "work shorter than the interval shows nothing";
    // At 50 ms the interval is reached, so 30 is shown. At 70 ms only 20 ms have passed since
    // then, so 40 is skipped. At 100 ms, 50 is shown.
    gNow += 1ms;
    progress.Advance(30);
    gNow += 20ms;
    progress.Advance(40);
    gNow += 30ms;
    progress.Advance(50);
  }
  EXPECT_EQ(host.calls, (std::vector<std::string>{"Reading 30/100", "Reading 50/100", "end"}));
}

TEST_F(ProgressScopeTest, ShortWorkNeitherShowsNorEnds) {
  ProgressHost host;
  {
    // With no time passing nothing is shown, so the scope's end sends no "end" either; a total of
    // 0 is allowed.
    ProgressScope progress(host, "Reading", 0);
    progress.Advance(1);
  }
  EXPECT_TRUE(host.calls.empty());
}

TEST_F(ProgressScopeTest, ProgressEndsWhenTheWorkThrows) {
  ProgressHost host;
  EXPECT_THROW(
      {
        ProgressScope progress(host, "Export", -1);
        gNow += 60ms;
        progress.Advance(7);
        throw std::runtime_error("disk full");
      },
      std::runtime_error);
  // The total of -1 reaches the host unchanged, and the throw still ends the progress.
  EXPECT_EQ(host.calls, (std::vector<std::string>{"Export 7/-1", "end"}));
}

// Ten million Advance calls may read the clock at most 1002 times, so ProgressScope must not read
// it on every call.
TEST_F(ProgressScopeTest, ClockIsReadAboutAThousandTimesOverTheWork) {
  ProgressHost host;
  ProgressScope progress(host, "Parsing", 10'000'000);
  for (long long done = 0; done <= 10'000'000; ++done) progress.Advance(done);
  EXPECT_LE(gClockReads, 1002);
}

}  // namespace
}  // namespace strandelia
