#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "support/ChildProcess.h"
#include "support/TestSupport.h"

namespace strandelia {
namespace {

using namespace std::chrono_literals;
using testing::ChildHoldsOpen;
using testing::StartScriptInChild;
using testing::TempFolder;
using testing::WaitForChild;

// Starts the script in a child, sends SIGTERM once busy(child) holds, and expects the child to
// end within a second with the signal's status. False when the child finished before it could be
// caught at work.
bool InterruptWhileBusy(const TempFolder& folder, const std::string& script,
                        const std::function<bool(pid_t)>& busy) {
  const pid_t child = StartScriptInChild(folder.Path(), script);
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (!busy(child)) {
    if (WaitForChild(child, 0ms)) return false;
    if (std::chrono::steady_clock::now() > deadline) {
      testing::KillChild(child);
      ADD_FAILURE() << "the child was never seen at work";
      return true;
    }
  }
  ::kill(child, SIGTERM);
  const std::optional<int> status = WaitForChild(child, 1000ms);
  if (!status) {
    testing::KillChild(child);
    ADD_FAILURE() << "the child went on for more than a second after SIGTERM";
    return true;
  }
  EXPECT_EQ(*status, 128 + SIGTERM);
  return true;
}

TEST(Signals, SigtermStopsTheReadingOfAHugeFileAndTheErrorLogIsWritten) {
  TempFolder folder;
  folder.Write("_data/colors", "");
  folder.Write("_stats/error-log", "old");
  // A sparse file of 256 MB: reading it takes far longer than a signal may wait.
  const std::string huge = folder.Path() + "_data/chromosomes";
  const int fd = ::open(huge.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
  ASSERT_EQ(::ftruncate(fd, off_t{256} << 20), 0);
  ::close(fd);
  bool caught = false;
  for (int attempt = 0; attempt < 5 && !caught; ++attempt) {
    folder.Write("_stats/error-log", "old");
    caught = InterruptWhileBusy(folder, "timer\n", [&](pid_t child) {
      return ChildHoldsOpen(child, [&](const std::string& path, long long position) {
        return path == huge && position > 0;
      });
    });
  }
  ASSERT_TRUE(caught) << "the reading always ended before the signal";
  EXPECT_EQ(folder.Read("_stats/error-log"), "");
}

TEST(Signals, SigtermStopsTheCatalogueWalkAndTheErrorLogIsWritten) {
  TempFolder folder;
  folder.Write("_data/colors", "");
  folder.Write("_data/chromosomes", "chr1=1000\r\n");
  // The system's own tree of programs and data is large enough to be caught walking it, and
  // costs the test nothing to make.
  folder.MakeFolder("cat");
  ASSERT_EQ(::symlink("/usr", (folder.Path() + "cat/usr").c_str()), 0);
  const std::string catalogue = "/usr/";
  bool caught = false;
  for (int attempt = 0; attempt < 5 && !caught; ++attempt) {
    folder.Write("_stats/error-log", "old");
    caught = InterruptWhileBusy(folder, "timer\n", [&](pid_t child) {
      return ChildHoldsOpen(child, [&](const std::string& path, long long) {
        return path.compare(0, catalogue.size(), catalogue) == 0;
      });
    });
  }
  ASSERT_TRUE(caught) << "the walk always ended before the signal";
  EXPECT_EQ(folder.Read("_stats/error-log"), "");
}

}  // namespace
}  // namespace strandelia
