#include "tracks/TrackCache.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "genome/ChromosomeTable.h"
#include "support/TestSupport.h"
#include "system/LineList.h"
#include "tracks/Colours.h"

namespace strandelia {
namespace {

using testing::TempFolder;

struct timespec ChangeTimeOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0);
  return info.st_ctim;
}

bool SameTime(const struct timespec& a, const struct timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// One posn track on a map of one chromosome, read through a cache.
class CachedTrack : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.Write("t.posn", "# clRed\r\n#\r\nchr1\t10\t20\r\n");
    chromosomes.ids = {"", "chr1"};
    chromosomes.lengths = {0, 1000};
    chromosomes.numbers.Add("chr1", 1);
    colours.Load(aliases);
  }
  std::shared_ptr<const TrackRows> Rows() {
    return cache.Rows(TrackKind::Posn, path, TrackParseContext{chromosomes, 1, colours, 100});
  }
  // The start of the track's one row.
  int32_t FirstStart() {
    const std::shared_ptr<const TrackRows> rows = Rows();
    EXPECT_EQ(rows->rowCount, 1u);
    return rows->blocks.at(0).starts[0];
  }

  TempFolder folder;
  const std::string path = folder.Path() + "t.posn";
  ChromosomeLookup chromosomes;
  LineList aliases;
  ColourResolver colours;
  TrackCache cache;
};

TEST_F(CachedTrack, ATrackRewrittenInPlaceWithItsTimeRestoredIsReadAgain) {
  EXPECT_EQ(FirstStart(), 10);
  struct stat before {};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);
  // The same size, written over the old bytes: the same file, device and inode.
  const std::string rewritten = "# clRed\r\n#\r\nchr1\t30\t40\r\n";
  const int descriptor = ::open(path.c_str(), O_WRONLY);
  ASSERT_GE(descriptor, 0);
  ASSERT_EQ(::pwrite(descriptor, rewritten.data(), rewritten.size(), 0),
            static_cast<ssize_t>(rewritten.size()));
  ASSERT_EQ(::close(descriptor), 0);
  const struct timespec times[2] = {before.st_atim, before.st_mtim};
  // Putting the time back changes the status change time once the clock has moved on from the
  // first writing: file systems stamp times at a coarse tick.
  do {
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  } while (SameTime(ChangeTimeOf(path), before.st_ctim));

  struct stat after {};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  ASSERT_EQ(after.st_ino, before.st_ino);
  ASSERT_EQ(after.st_size, before.st_size);
  ASSERT_TRUE(SameTime(after.st_mtim, before.st_mtim));
  EXPECT_EQ(FirstStart(), 30);
}

TEST_F(CachedTrack, AnUnchangedTrackIsParsedOnce) {
  const std::shared_ptr<const TrackRows> first = Rows();
  EXPECT_EQ(Rows(), first);
  EXPECT_EQ(cache.Size(), 1u);
}

}  // namespace
}  // namespace strandelia
