/*
 * Tests the file layer. InputFile and ReadWholeFile must refuse anything but a regular file, and
 * files over their size limit, with a UserError naming the path; they must also read no further
 * than the size seen at opening. FileIdentity must tell a file's versions apart. WriteWholeFile
 * and AtomicFileWriter must write through a temporary file that replaces the target only on
 * commit, follow symbolic links and keep permissions, and RemoveStrayTemporaryFiles must clear
 * only leftovers. Each test works in its own TempFolder and compares the messages word for word.
 */
#include "system/FileIo.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/Interruption.h"
#include "base/UserError.h"
#include "support/TestSupport.h"

namespace strandelia {
namespace {

using testing::TempFolder;

// Returns the UserError's message, or a marker text when none is thrown, so that a missing error
// shows in the failure as a wrong string; other exceptions pass through.
std::string UserErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const UserError& error) {
    return error.what();
  }
  return "<no UserError>";
}

// Sorted because directory order is unspecified, so a listing can be compared with a fixed vector.
std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(InputFile, RefusesWhatIsNotARegularFileWithoutBlocking) {
  TempFolder folder;
  // Opening a fifo for reading blocks until a writer comes, so a reader that opened it before
  // checking its kind would hang here; /dev/zero, reached through a link, would never end.
  ASSERT_EQ(::mkfifo((folder.Path() + "fifo").c_str(), 0600), 0);
  folder.MakeFolder("folder");
  ASSERT_EQ(::symlink("/dev/zero", (folder.Path() + "zero").c_str()), 0);
  ASSERT_EQ(::symlink("fifo", (folder.Path() + "link-to-fifo").c_str()), 0);
  struct Case {
    const char* name;
    const char* reason;
  };
  const Case cases[] = {
      {"fifo", "not a regular file"},           {"link-to-fifo", "not a regular file"},
      {"zero", "not a regular file"},           {"folder", "Is a directory"},
      {"missing", "No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder.Path() + c.name;
    const std::string expected = "Cannot open file \"" + path + "\". " + c.reason;
    // Both entry points must fail with the same message.
    EXPECT_EQ(UserErrorOf([&] { InputFile file(path); }), expected);
    EXPECT_EQ(UserErrorOf([&] { ReadWholeFile(path); }), expected);
  }
}

TEST(InputFile, RefusesASocket) {
  TempFolder folder;
  const std::string path = folder.Path() + "socket";
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(path.size(), sizeof address.sun_path);
  // address was zeroed, so the copied path stays terminated.
  path.copy(address.sun_path, path.size());
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  EXPECT_EQ(UserErrorOf([&] { ReadWholeFile(path); }),
            "Cannot open file \"" + path + "\". not a regular file");
  ::close(fd);
}

TEST(InputFile, RefusesAFileLargerThanItsLimitNamingTheSize) {
  TempFolder folder;
  folder.Write("big", std::string(1000, 'a'));
  const std::string path = folder.Path() + "big";
  // A limit of 999 refuses 1000 bytes and a limit of 1000 accepts them, so a file may be exactly
  // at the limit.
  EXPECT_EQ(UserErrorOf([&] { InputFile file(path, 999); }),
            "Cannot open file \"" + path + "\". File too large to hold: 1000 bytes");
  EXPECT_NO_THROW(InputFile(path, 1000));
}

TEST(InputFile, ASparseFileBeyondMemoryIsRefusedBeforeAnyRead) {
  TempFolder folder;
  const std::string path = folder.Path() + "sparse";
  const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY, 0600);
  // 2 to the 42nd is 4398046511104 bytes. ftruncate sets the size without writing data, so the
  // refusal must come from the size alone.
  const off_t size = off_t{1} << 42;
  if (::ftruncate(fd, size) != 0) GTEST_SKIP() << "no sparse files of 4 TB here";
  ::close(fd);
  EXPECT_EQ(UserErrorOf([&] { ReadWholeFile(path); }),
            "Cannot open file \"" + path + "\". File too large to hold: 4398046511104 bytes");
}

TEST(InputFile, ReadsChunksUpToTheSizeItHadWhenOpened) {
  TempFolder folder;
  folder.Write("f", "0123456789");
  const std::string path = folder.Path() + "f";
  InputFile file(path);
  EXPECT_EQ(file.Size(), 10u);
  EXPECT_EQ(file.Identity(), *IdentityOf(path));
  // Bytes appended after the opening are not read.
  {
    // Appended outside the InputFile, after it took its size of 10.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND);
    ASSERT_EQ(::write(fd, "abc", 3), 3);
    ::close(fd);
  }
  char buffer[4];
  std::string read;
  // Reads in pieces of four until ReadChunk returns 0.
  for (size_t got; (got = file.ReadChunk(buffer, sizeof buffer)) > 0;) read.append(buffer, got);
  EXPECT_EQ(read, "0123456789");
  EXPECT_EQ(file.Position(), 10u);
  EXPECT_EQ(file.ReadChunk(buffer, sizeof buffer), 0u);
}

TEST(InputFile, AFileThatShrankEndsWhereItsBytesEnd) {
  TempFolder folder;
  folder.Write("f", "0123456789");
  const std::string path = folder.Path() + "f";
  InputFile file(path);
  ASSERT_EQ(::truncate(path.c_str(), 4), 0);
  char buffer[16];
  // Only the 4 bytes still there come back, and Size follows down to 4.
  EXPECT_EQ(file.ReadChunk(buffer, sizeof buffer), 4u);
  EXPECT_EQ(file.Size(), 4u);
  EXPECT_EQ(file.ReadChunk(buffer, sizeof buffer), 0u);
}

TEST(InputFile, AnInterruptionStopsTheReading) {
  TempFolder folder;
  folder.Write("f", "data");
  InputFile file(folder.Path() + "f");
  // The request is global, so it is cleared afterwards; otherwise the next read, and later tests,
  // would be interrupted too.
  RequestInterruption();
  char buffer[4];
  EXPECT_THROW(file.ReadChunk(buffer, sizeof buffer), Interrupted);
  ClearInterruption();
  EXPECT_EQ(file.ReadChunk(buffer, sizeof buffer), 4u);
}

TEST(FileIdentity, ChangesWithContentAndReplacementAndIsNoneForOtherKinds) {
  TempFolder folder;
  folder.Write("f", "one");
  const std::string path = folder.Path() + "f";
  const FileIdentity first = *IdentityOf(path);
  EXPECT_EQ(first.size, 3);
  EXPECT_EQ(*IdentityOf(path), first);
  // WriteWholeFile swaps in a new file, so the identity changes though the size stays 3.
  WriteWholeFile(path, "two");
  const FileIdentity second = *IdentityOf(path);
  EXPECT_NE(second, first);  // a new inode, the same size
  folder.MakeFolder("d");
  ASSERT_EQ(::mkfifo((folder.Path() + "p").c_str(), 0600), 0);
  // A folder, a fifo and a missing path have no identity.
  EXPECT_FALSE(IdentityOf(folder.Path() + "d"));
  EXPECT_FALSE(IdentityOf(folder.Path() + "p"));
  EXPECT_FALSE(IdentityOf(folder.Path() + "missing"));
}

TEST(WriteWholeFile, LeavesAFileThatHoldsTheBytesAndReplacesOneThatDiffersAnywhere) {
  TempFolder folder;
  const std::string path = folder.Path() + "f";
  const std::string bytes(100000, 'a');
  WriteWholeFile(path, bytes);
  const FileIdentity written = *IdentityOf(path);
  // Writing the same bytes again leaves the file as it was, identity and all.
  WriteWholeFile(path, bytes);
  EXPECT_EQ(*IdentityOf(path), written);
  // Same size, differing in its last byte, far past the first piece compared.
  std::string changed = bytes;
  changed.back() = 'b';
  WriteWholeFile(path, changed);
  EXPECT_NE(*IdentityOf(path), written);
  EXPECT_EQ(folder.Read("f"), changed);
}

TEST(AtomicFileWriter, TheTargetChangesOnlyAtTheCommit) {
  TempFolder folder;
  folder.Write("out", "old");
  const std::string path = folder.Path() + "out";
  AtomicFileWriter writer(path);
  writer.Write("new ");
  writer.Write("content");
  // Before Commit the target still holds the old bytes.
  EXPECT_EQ(folder.Read("out"), "old");
  const std::string temporary = writer.TemporaryPath();
  EXPECT_TRUE(IsTemporaryFileName(temporary.substr(temporary.rfind('/') + 1))) << temporary;
  writer.Commit();
  EXPECT_EQ(folder.Read("out"), "new content");
  // After Commit no temporary file remains.
  EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"out"});
}

TEST(AtomicFileWriter, AWriterNeverCommittedLeavesNoFileBehind) {
  TempFolder folder;
  folder.Write("out", "old");
  {
    // Destroyed without Commit; the same holds for an existing target and a new one.
    AtomicFileWriter writer(folder.Path() + "out");
    writer.Write("partial");
  }
  {
    AtomicFileWriter writer(folder.Path() + "new");
    writer.Write("partial");
  }
  EXPECT_EQ(folder.Read("out"), "old");
  EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"out"});
}

TEST(AtomicFileWriter, KeepsThePermissionsOfTheFileItReplaces) {
  TempFolder folder;
  folder.Write("out", "old");
  const std::string path = folder.Path() + "out";
  ASSERT_EQ(::chmod(path.c_str(), 0604), 0);
  WriteWholeFile(path, "new");
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0604u);
  WriteWholeFile(folder.Path() + "fresh", "x");
  ASSERT_EQ(::stat((folder.Path() + "fresh").c_str(), &info), 0);
  // A new file gets 0644, while the replaced one kept its 0604.
  EXPECT_EQ(info.st_mode & 07777, 0644u);
}

TEST(AtomicFileWriter, ErrorsNameTheTarget) {
  TempFolder folder;
  folder.MakeFolder("d");
  EXPECT_EQ(UserErrorOf([&] { WriteWholeFile(folder.Path() + "d", "x"); }),
            "Cannot create file \"" + folder.Path() + "d\". Is a directory");
  EXPECT_EQ(UserErrorOf([&] { WriteWholeFile(folder.Path() + "none/f", "x"); }),
            "Cannot create file \"" + folder.Path() + "none/f\". No such file or directory");
}

TEST(AtomicFileWriter, ALongTargetNameStillGetsATemporaryFile) {
  TempFolder folder;
  // A name near the common 255-byte limit on a single name; the write must still succeed.
  const std::string name(250, 'n');
  WriteWholeFile(folder.Path() + name, "x");
  EXPECT_EQ(folder.Read(name), "x");
}

TEST(AtomicFileWriter, WritesThroughSymbolicLinksAndNeverReplacesWhatIsNoFile) {
  TempFolder folder;
  folder.Write("real/figure.png", "old");
  ASSERT_EQ(::symlink("real/figure.png", (folder.Path() + "relative").c_str()), 0);
  ASSERT_EQ(::symlink((folder.Path() + "relative").c_str(), (folder.Path() + "chain").c_str()), 0);
  ASSERT_EQ(::symlink("real/new.png", (folder.Path() + "dangling").c_str()), 0);
  for (const char* link : {"relative", "chain", "dangling"}) {
    SCOPED_TRACE(link);
    // Each write goes through to the link's target, and the link itself stays a link.
    WriteWholeFile(folder.Path() + link, std::string("through ") + link);
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path() + link));
    EXPECT_EQ(folder.Read(link), std::string("through ") + link);
  }
  // relative and chain lead to the same file, so the later write wins; the dangling link's target
  // is created.
  EXPECT_EQ(folder.Read("real/figure.png"), "through chain");
  EXPECT_EQ(folder.Read("real/new.png"), "through dangling");
  // No temporary file is left in the targets' folder.
  EXPECT_EQ(NamesIn(folder.Path() + "real"), (std::vector<std::string>{"figure.png", "new.png"}));

  ASSERT_EQ(::mkfifo((folder.Path() + "fifo").c_str(), 0600), 0);
  ASSERT_EQ(::symlink("fifo", (folder.Path() + "to-fifo").c_str()), 0);
  // A link to itself, refused with the system's loop message.
  ASSERT_EQ(::symlink("loop", (folder.Path() + "loop").c_str()), 0);
  const struct {
    const char* name;
    const char* reason;
  } refused[] = {{"fifo", "not a regular file"},
                 {"to-fifo", "not a regular file"},
                 {"loop", "Too many levels of symbolic links"}};
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    const std::string path = folder.Path() + c.name;
    EXPECT_EQ(UserErrorOf([&] { WriteWholeFile(path, "x"); }),
              "Cannot create file \"" + path + "\". " + c.reason);
  }
  struct stat info {};
  // lstat confirms the fifo is still a fifo and was not replaced by a file.
  ASSERT_EQ(::lstat((folder.Path() + "fifo").c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

TEST(StrayTemporaryFiles, OnlyRecognisedUnlockedFilesAreRemoved) {
  TempFolder folder;
  // The only file name here that the sweep removes: a leading dot, the target's name,
  // .strandelia-tmp- and six characters.
  folder.Write(".stats.strandelia-tmp-a1B2c3", "stray");
  folder.Write(".strandelia-tmp-abcdef", "no target name: not ours");
  folder.Write("stats.strandelia-tmp-abcdef", "no leading dot: not ours");
  folder.Write(".stats.strandelia-tmp-abc", "too short: not ours");
  folder.Write("stats.tmp-abcdef", "an older name: not ours");
  // A stray folder is removed together with what is inside it.
  folder.MakeFolder(".d.strandelia-tmp-abcdef");
  folder.Write(".d.strandelia-tmp-abcdef/_data/x.fasta", "a folder a killed run was filling");
  // An open writer keeps its temporary file locked, as the TemporaryFolder below keeps its folder,
  // so both survive the sweep.
  AtomicFileWriter busy(folder.Path() + "busy");
  busy.Write("being written");
  const TemporaryFolder filling(folder.Path() + "map");
  RemoveStrayTemporaryFiles(folder.Path());
  const std::string busyName = busy.TemporaryPath().substr(folder.Path().size());
  std::string fillingName = filling.Path().substr(folder.Path().size());
  // Drops the trailing slash of the folder's path to match the listed name.
  fillingName.pop_back();
  // Everything but the first stray file and the stray folder remains.
  std::vector<std::string> expected = {
      ".stats.strandelia-tmp-abc",   ".strandelia-tmp-abcdef", busyName, fillingName,
      "stats.strandelia-tmp-abcdef", "stats.tmp-abcdef"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(NamesIn(folder.Path()), expected);
  // The sweep has not disturbed the open writer, which can still commit.
  busy.Commit();
  EXPECT_EQ(folder.Read("busy"), "being written");
}

}  // namespace
}  // namespace strandelia
