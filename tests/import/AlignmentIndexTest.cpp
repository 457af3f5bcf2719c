// The index beside a BAM is used only when it is a regular file of the file's own making; any
// other is refused unopened or passed over, saying so, and the file is read whole.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <htslib/sam.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "import/AlignmentWriter.h"
#include "import/ImportFixture.h"
#include "support/ChildProcess.h"

namespace strandelia::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::vector<AlignedRead> kReads = {
    {"chr1", 100, "50M"}, {"chr1", 120, "30M"}, {"chr1", 400, "20M"},
    {"chr2", 1, "40M"},   {"chr2", 30, "40M"},  {"chrM", 10, "20M"},
};

class AlignmentIndex : public ImportMap {
 protected:
  std::string Bam(const std::string& name, const std::vector<AlignedRead>& reads,
                  const char* header = kAlignmentHeader) {
    folder.MakeFolder("in");
    const std::string path = folder.Path() + "in/" + name;
    WriteAlignments(path, reads, "", header);
    return path;
  }
  // The rows add-track writes from the file read whole, without an index.
  std::vector<std::string> RowsReadWhole(const std::vector<AlignedRead>& reads) {
    const std::string bam = Bam("whole.bam", reads);
    const CommandResult result = Add(bam, {"--name", "whole"});
    EXPECT_EQ(result.status, 0) << result.err;
    return RowsOf(Track("bam/whole.graph"));
  }
};

// Sets the file's modification time seconds before now.
void SetAge(const std::string& path, int seconds) {
  fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::seconds(seconds));
}

struct NotAFile {
  const char* name;
  const char* kind;
  void (*make)(const std::string& path);
};

TEST_F(AlignmentIndex, AnIndexThatIsNoRegularFileIsRefusedUnopened) {
  const NotAFile cases[] = {
      {"Fifo", "a FIFO",
       [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }},
      {"Folder", "a folder", [](const std::string& path) { fs::create_directory(path); }},
      {"Device", "a device",
       [](const std::string& path) { fs::create_symlink("/dev/zero", path); }},
  };
  for (const NotAFile& each : cases) {
    SCOPED_TRACE(each.name);
    const std::string bam = Bam(std::string(each.name) + ".bam", kReads);
    each.make(bam + ".bai");
    const CommandResult result = Add(bam);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "strandelia add-track: " + bam + ".bai: the index of " + bam + " is " +
                              each.kind + ", not a file; move it away\n");
    EXPECT_FALSE(folder.Exists("map/bam"));
  }
}

// htslib looks for the index under four names; the first that is there is the one judged.
TEST_F(AlignmentIndex, TheIndexIsFoundUnderEachNameHtslibGivesIt) {
  for (const char* name : {"x.bam.csi", "x.csi", "x.bam.bai", "x.bai"}) {
    SCOPED_TRACE(name);
    fs::remove_all(folder.Path() + "in");
    const std::string bam = Bam("x.bam", kReads);
    ASSERT_EQ(::mkfifo((folder.Path() + "in/" + name).c_str(), 0644), 0);
    const CommandResult result = Add(bam);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "strandelia add-track: " + folder.Path() + "in/" + name +
                              ": the index of " + bam + " is a FIFO, not a file; move it away\n");
  }
}

TEST_F(AlignmentIndex, AnIndexOlderThanItsFileIsNotUsed) {
  const std::vector<std::string> whole = RowsReadWhole(kReads);
  const std::string bam = Bam("reads.bam", kReads);
  ASSERT_EQ(sam_index_build(bam.c_str(), 0), 0);
  SetAge(bam + ".bai", 60);
  const CommandResult result = Add(bam);
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err.substr(0, result.err.find('\n') + 1),
            "strandelia add-track: " + bam + ".bai is older than " + bam +
                ": the index is not used, the file is read whole\n");
  EXPECT_EQ(RowsOf(Track("bam/reads.graph")), whole);
}

struct OtherIndex {
  const char* name;
  std::vector<AlignedRead> indexed;  // the reads of the file the index was made for
  const char* header;
  std::string why;  // what the warning says of it; empty when it may vary
};

// The index of another file of the same references, made after this one: its counts or the reads
// it leads to give it away, and no read is lost.
TEST_F(AlignmentIndex, AnIndexOfAnotherFileIsNotUsedAndNoReadIsLost) {
  constexpr const char* kTwoReferences =
      "@HD\tVN:1.6\tSO:coordinate\n@SQ\tSN:chr1\tLN:100000\n@SQ\tSN:chr2\tLN:50000\n";
  const OtherIndex cases[] = {
      {"FewerReads", {{"chr1", 100, "50M"}, {"chr2", 1, "40M"}}, kAlignmentHeader, ""},
      {"MoreReads",
       {{"chr1", 100, "50M"},
        {"chr1", 120, "30M"},
        {"chr1", 400, "20M"},
        {"chr1", 500, "20M"},
        {"chr2", 1, "40M"},
        {"chr2", 30, "40M"},
        {"chr2", 90, "40M"},
        {"chrM", 10, "20M"}},
       kAlignmentHeader,
       ""},
      {"OtherReferences",
       {{"chr1", 100, "50M"}},
       kTwoReferences,
       "it indexes 2 references, the file has 3"},
  };
  const std::vector<std::string> whole = RowsReadWhole(kReads);
  for (const OtherIndex& each : cases) {
    SCOPED_TRACE(each.name);
    const std::string name = each.name;
    const std::string other = Bam(name + "-other.bam", each.indexed, each.header);
    ASSERT_EQ(sam_index_build(other.c_str(), 0), 0);
    const std::string bam = Bam(name + ".bam", kReads);
    fs::copy_file(other + ".bai", bam + ".bai");
    const CommandResult result = Add(bam, {"--name", name});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string warning = result.err.substr(0, result.err.find('\n') + 1);
    EXPECT_TRUE(warning.starts_with("strandelia add-track: " + bam + ".bai does not match " + bam +
                                    " (" + each.why))
        << warning;
    EXPECT_TRUE(warning.ends_with("): the index is not used, the file is read whole\n")) << warning;
    EXPECT_EQ(RowsOf(Track("bam/" + name + ".graph")), whole);
  }
}

// The first 3,916 bytes of htslib's range.bam, beside the index of the whole file: with the
// file's end block or without it, the command ends with an error at once. It runs in a child, so
// that a wait for ever shows as a failure.
TEST_F(AlignmentIndex, AFileCutShortBesideTheIndexOfTheWholeFileEndsWithAnError) {
  std::ifstream range(HtslibTestFile("range.bam"), std::ios::binary);
  ASSERT_TRUE(range) << "htslib's test data is missing: apt-get install htslib-test";
  const std::string bytes((std::istreambuf_iterator<char>(range)),
                          std::istreambuf_iterator<char>());
  folder.Write("map/_data/chromosomes", "CHROMOSOME_I=1009800\r\nCHROMOSOME_II=5000\r\n");
  constexpr size_t kEndBlock = 28;
  struct Cut {
    const char* name;
    std::string bytes;
    std::string message;  // the last line of the error
  };
  const Cut cuts[] = {
      {"WithoutItsEndBlock", bytes.substr(0, 3916), "truncated"},
      {"WithItsEndBlock", bytes.substr(0, 3916) + bytes.substr(bytes.size() - kEndBlock),
       "damaged or cut short after 0 reads"},
  };
  for (const Cut& cut : cuts) {
    SCOPED_TRACE(cut.name);
    const std::string bam = Input(std::string(cut.name) + ".bam", cut.bytes);
    fs::copy_file(HtslibTestFile("range.bam.bai"), bam + ".bai");
    const pid_t child = ::fork();
    if (child == 0) {
      const CommandResult result = RunImport({"add-track", Map(), bam});
      const bool failed =
          result.status == 1 && result.err.ends_with(bam + ": " + cut.message + "\n");
      ::_exit(failed ? 0 : 1);
    }
    const std::optional<int> status = WaitForChild(child, 30s);
    if (!status) KillChild(child);
    ASSERT_TRUE(status.has_value()) << "the command did not end";
    EXPECT_EQ(*status, 0) << "the command did not end with the error";
    EXPECT_FALSE(folder.Exists("map/bam"));
  }
}

}  // namespace
}  // namespace strandelia::testing
