#include "system/FileLock.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <thread>

#include "base/Interruption.h"
#include "base/UserError.h"
#include "support/TestSupport.h"

namespace strandelia::testing {
namespace {

namespace fs = std::filesystem;

// Two locks of one file in one process conflict as those of two processes do: each opens the file
// on its own.
TEST(FileLock, AWaitIsToldOnceAndAnInterruptionEndsIt) {
  const TempFolder folder;
  const std::string path = folder.Path() + "lock";
  const FileLock held(path, nullptr);
  int told = 0;
  EXPECT_THROW(FileLock(path,
                        [&] {
                          ++told;
                          RequestInterruption();
                        }),
               Interrupted);
  ClearInterruption();
  EXPECT_EQ(told, 1);
  EXPECT_TRUE(fs::exists(path)) << "the held lock's file went";
}

TEST(FileLock, TheFileGoesWithTheLockAndTheNextOneMakesItAgain) {
  const TempFolder folder;
  const std::string path = folder.Path() + "lock";
  {
    const FileLock lock(path, nullptr);
    EXPECT_TRUE(fs::exists(path));
  }
  EXPECT_FALSE(fs::exists(path));
  bool waited = false;
  const FileLock again(path, [&] { waited = true; });
  EXPECT_FALSE(waited);
  EXPECT_TRUE(fs::exists(path));
}

// A lock that waited while its holder let go takes the file the path then names, not the one the
// holder removed.
TEST(FileLock, AWaitingLockTakesTheFileAtThePathOnceTheHolderLetsGo) {
  const TempFolder folder;
  const std::string path = folder.Path() + "lock";
  auto holder = std::make_unique<FileLock>(path, nullptr);
  std::atomic<bool> waiting{false};
  std::thread other([&] {
    const FileLock next(path, [&] { waiting = true; });
    struct stat named {};
    EXPECT_EQ(::stat(path.c_str(), &named), 0) << "the waiting lock holds a removed file";
  });
  while (!waiting) std::this_thread::yield();
  holder.reset();
  other.join();
  EXPECT_FALSE(fs::exists(path));
}

TEST(FileLock, ASecondNameGoesWithTheLock) {
  const TempFolder folder;
  const std::string path = folder.Path() + "lock";
  const std::string second = folder.Path() + "next/lock";
  folder.MakeFolder("next");
  {
    FileLock lock(path, nullptr);
    lock.AlsoAt(second);
    EXPECT_TRUE(fs::equivalent(path, second));
    EXPECT_THROW(lock.AlsoAt(second), UserError);
  }
  EXPECT_FALSE(fs::exists(path));
  EXPECT_FALSE(fs::exists(second));
}

}  // namespace
}  // namespace strandelia::testing
