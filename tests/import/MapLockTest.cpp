// Imports into one map at once: each holds the map's lock from its first look at the map to its
// last write, so what one checks (a track's caption, the genome) still holds when it writes.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "import/ImportFixture.h"
#include "import/MapLock.h"
#include "support/BatchScript.h"
#include "support/ChildProcess.h"

namespace strandelia::testing {
namespace {

using namespace std::chrono_literals;

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A BED of rows rows on chr1, each a peak of its own.
std::string BedOf(int rows) {
  std::string text;
  for (int i = 0; i < rows; ++i) {
    text += "chr1\t" + std::to_string(i * 3) + "\t" + std::to_string(i * 3 + 2) + "\tp" +
            std::to_string(i) + "\n";
  }
  return text;
}

// The map's lock held by a process of its own, as another import holds it: a lock this test
// process held would pass to the children it starts, which would then wait for themselves.
class LockHolder {
 public:
  explicit LockHolder(const std::string& map) {
    int locked[2];
    int release[2];
    EXPECT_EQ(::pipe(locked), 0);
    EXPECT_EQ(::pipe(release), 0);
    fPid = ::fork();
    if (fPid == 0) {
      auto lock = LockMap(map, nullptr);
      char byte = 1;
      ssize_t done = ::write(locked[1], &byte, 1);
      done = ::read(release[0], &byte, 1);
      lock.reset();
      ::_exit(done == 1 ? 0 : 1);
    }
    ::close(locked[1]);
    ::close(release[0]);
    char byte = 0;
    EXPECT_EQ(::read(locked[0], &byte, 1), 1) << "the lock was not taken";
    ::close(locked[0]);
    fRelease = release[1];
  }
  ~LockHolder() { Release(); }

  void Release() {
    if (fRelease < 0) return;
    const char byte = 1;
    EXPECT_EQ(::write(fRelease, &byte, 1), 1);
    ::close(fRelease);
    fRelease = -1;
    EXPECT_EQ(WaitForChild(fPid, 60s), std::optional<int>(0));
  }

 private:
  pid_t fPid = -1;
  int fRelease = -1;
};

class MapLockTest : public ImportMap {
 protected:
  // The command in a child process, its standard error going to the file errors.
  pid_t StartImport(const std::vector<std::string>& args, const std::string& errors) const {
    const pid_t pid = ::fork();
    if (pid == 0) {
      std::vector<const char*> argv;
      for (const std::string& arg : args) argv.push_back(arg.c_str());
      std::ofstream out("/dev/null");
      std::ofstream err(errors);
      const int status = RunImportCommand(static_cast<int>(argv.size()), argv.data(), out, err);
      err.flush();
      ::_exit(status);
    }
    return pid;
  }

  // Waits until the file holds text, or the child ends.
  static bool WaitForText(pid_t child, const std::string& file, const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (std::chrono::steady_clock::now() < deadline) {
      if (ReadText(file).find(text) != std::string::npos) return true;
      siginfo_t info{};
      if (::waitid(P_PID, child, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == child) {
        return false;
      }
      std::this_thread::sleep_for(5ms);
    }
    return false;
  }
  std::string Waiting(const std::string& command) const {
    return "strandelia " + command + ": waiting for another import into " + Map() + " to end\n";
  }
  bool LockFileLeft() const { return folder.Exists("map/_data/" + std::string(kImportLockName)); }
};

struct WrittenMeanwhile {
  const char* name;
  const char* track;  // what the other import wrote, in map/bed/
  std::string message;
};

// The other import is this test, which writes a track of the caption while its holder keeps the
// lock: the waiting import then sees that track and refuses its own, writing nothing.
TEST_F(MapLockTest, AnImportWaitsForTheOneThatHoldsTheMapAndThenSeesWhatItWrote) {
  const WrittenMeanwhile cases[] = {
      {"TheSameFile", "peaks.posn",
       "was written by another import while this one waited for the map: nothing is written; "
       "add the track again to replace it\n"},
      {"TheSameCaption", "Peaks.posn",
       "is already in the menu as \"Peaks\": the track \"peaks.posn\" would make a second item "
       "of that name; choose another --name\n"},
  };
  const std::string bed = Input("peaks.bed", BedOf(10));
  for (const WrittenMeanwhile& each : cases) {
    SCOPED_TRACE(each.name);
    std::filesystem::remove_all(Map() + "/bed");
    const std::string errors = folder.Path() + each.name + ".txt";
    LockHolder holder(Map());
    const pid_t child = StartImport({"add-track", Map(), bed}, errors);
    ASSERT_TRUE(WaitForText(child, errors, Waiting("add-track"))) << ReadText(errors);
    folder.Write(std::string("map/bed/") + each.track, "#clRed\r\nchr1\t1\t10\r\n");
    holder.Release();
    const std::optional<int> status = WaitForChild(child, 60s);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 1);
    EXPECT_EQ(ReadText(errors), Waiting("add-track") + "strandelia add-track: \"" + Map() +
                                    "/bed/" + each.track + "\" " + each.message);
    EXPECT_EQ(Track(std::string("bed/") + each.track), "#clRed\r\nchr1\t1\t10\r\n");
    EXPECT_FALSE(LockFileLeft());
  }
  EXPECT_FALSE(folder.Exists("map/bed/peaks.posn"));
}

// Imports of one track that wait together for the map: one writes its track, every other is
// refused, and none overwrites another.
TEST_F(MapLockTest, ImportsOfOneTrackAtOnceWriteItOnce) {
  constexpr int kImports = 4;
  LockHolder holder(Map());
  std::vector<pid_t> children;
  for (int i = 0; i < kImports; ++i) {
    const std::string bed = Input("calls" + std::to_string(i) + ".bed", BedOf(100 * (i + 1)));
    const std::string errors = folder.Path() + "errors" + std::to_string(i) + ".txt";
    children.push_back(StartImport({"add-track", Map(), bed, "--name", "calls"}, errors));
    ASSERT_TRUE(WaitForText(children.back(), errors, Waiting("add-track")));
  }
  holder.Release();
  int written = -1;
  for (int i = 0; i < kImports; ++i) {
    const std::optional<int> status = WaitForChild(children[static_cast<size_t>(i)], 120s);
    ASSERT_TRUE(status.has_value());
    SCOPED_TRACE("import " + std::to_string(i));
    if (*status == 0) {
      EXPECT_EQ(written, -1) << "two imports wrote the track";
      written = i;
    } else {
      EXPECT_EQ(*status, 1);
      EXPECT_NE(ReadText(folder.Path() + "errors" + std::to_string(i) + ".txt")
                    .find("calls.posn\" was written by another import while this one waited"),
                std::string::npos);
    }
  }
  ASSERT_NE(written, -1);
  EXPECT_EQ(RowsOf(Track("bed/calls.posn")).size(), static_cast<size_t>(100 * (written + 1)));
  EXPECT_FALSE(LockFileLeft());
}

// The viewer's start sweeps _data and builds its menus meanwhile: it neither removes the lock
// file of an import that holds it nor lists it.
TEST_F(MapLockTest, TheViewerNeitherRemovesNorListsTheLockFile) {
  folder.Write("map/bed/peaks.posn", "#clRed\r\nchr1\t1\t10\r\n");
  LockHolder holder(Map());
  const ScriptResult start = RunScript(Map() + "/", "resize 1000 700\ntimer\nmenu\n");
  ASSERT_EQ(start.status, 0) << start.err;
  EXPECT_EQ(start.out.find("import"), std::string::npos) << start.out;
  EXPECT_TRUE(LockFileLeft());
  const std::string errors = folder.Path() + "errors.txt";
  const pid_t child = StartImport({"add-track", Map(), Input("more.bed", BedOf(3))}, errors);
  EXPECT_TRUE(WaitForText(child, errors, Waiting("add-track"))) << "the lock was lost";
  holder.Release();
  EXPECT_EQ(WaitForChild(child, 60s), std::optional<int>(0)) << ReadText(errors);
  EXPECT_FALSE(LockFileLeft());
}

// A new genome waits for an import into the map it replaces, and brings the lock with its new
// data folder until it is done.
TEST_F(MapLockTest, ANewGenomeWaitsForAnImportIntoTheMapItReplaces) {
  const std::string fasta = Input("genome.fa", ">chr1\nACGT\n>chr2\nAC\n");
  const std::string errors = folder.Path() + "errors.txt";
  LockHolder holder(Map());
  const pid_t child = StartImport({"new-map", Map(), "--fasta", fasta, "--force"}, errors);
  ASSERT_TRUE(WaitForText(child, errors, Waiting("new-map"))) << ReadText(errors);
  EXPECT_EQ(folder.Read("map/_data/chromosomes"), "chr1=100000\r\nchr2=50000\r\n");
  holder.Release();
  EXPECT_EQ(WaitForChild(child, 60s), std::optional<int>(0)) << ReadText(errors);
  EXPECT_EQ(folder.Read("map/_data/chromosomes"), "chr1=4\r\nchr2=2\r\n");
  EXPECT_FALSE(LockFileLeft());
}

}  // namespace
}  // namespace strandelia::testing
