// BAM files written here through htslib become graphs of read depth, checked against depths
// counted from the reads' alignments by this test.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "import/AlignmentWriter.h"
#include "import/ImportFixture.h"
#include "support/FolderTree.h"

namespace strandelia::testing {
namespace {

// The depth of each chromosome base by base, from the reads samtools depth counts by default.
std::map<std::string, std::map<int64_t, int>> CountedDepths(const std::vector<AlignedRead>& reads) {
  std::map<std::string, std::map<int64_t, int>> depths;
  for (const AlignedRead& read : reads) {
    if ((read.flag & (0x4 | 0x100 | 0x200 | 0x400)) != 0) continue;
    int64_t at = read.position;
    int64_t number = 0;
    for (const char* c = read.cigar; *c != '\0'; ++c) {
      if (*c >= '0' && *c <= '9') {
        number = number * 10 + (*c - '0');
        continue;
      }
      if (*c == 'M' || *c == '=' || *c == 'X') {
        for (int64_t i = 0; i < number; ++i) ++depths[read.chromosome][at + i];
      }
      if (*c == 'M' || *c == '=' || *c == 'X' || *c == 'D' || *c == 'N') at += number;
      number = 0;
    }
  }
  return depths;
}

// Base-level graph rows: stretches of one depth, none where no read is.
std::vector<std::string> RowsOfDepths(const std::map<int64_t, int>& depth, const std::string& id) {
  std::vector<std::string> rows;
  int64_t start = 0;
  int64_t end = -1;
  int value = 0;
  const auto flush = [&] {
    if (end >= start && value != 0) {
      rows.push_back(id + "\t" + std::to_string(start) + "\t" + std::to_string(end) + "\t" +
                     std::to_string(value));
    }
  };
  for (const auto& [base, count] : depth) {
    if (base == end + 1 && count == value) {
      end = base;
      continue;
    }
    flush();
    start = end = base;
    value = count;
  }
  flush();
  return rows;
}

const std::vector<AlignedRead> kReads = {
    {"chr1", 100, "50M"},
    {"chr1", 120, "10M5D20M", 0},
    {"chr1", 130, "5S15M100N15M", 0},
    {"chr1", 140, "30M", 0x400},  // duplicate: left out
    {"chr1", 150, "30M", 0x100},  // secondary: left out
    {"chr1", 160, "30M", 0x200},  // QC-failed: left out
    {"chr1", 170, "30M", 0x800},  // supplementary: counted
    {"chr1", 170, "2M3I8=2X", 0},
    {"chr2", 1, "40M", 0},
    {"chrM", 10, "20M", 0},  // a chromosome the map lacks
};

class Coverage : public ImportMap {
 protected:
  std::string Bam(const std::string& name, const std::vector<AlignedRead>& reads) {
    folder.MakeFolder("in");
    const std::string path = folder.Path() + "in/" + name;
    WriteAlignments(path, reads);
    return path;
  }
  std::vector<std::string> Expected() {
    std::vector<std::string> rows;
    const auto depths = CountedDepths(kReads);
    for (const char* id : {"chr1", "chr2"}) {
      for (const std::string& row : RowsOfDepths(depths.at(id), id)) rows.push_back(row);
    }
    return rows;
  }
};

TEST_F(Coverage, ABamGivesTheDepthOfItsCountedReadsWithOrWithoutAnIndex) {
  const std::string bam = Bam("reads.bam", kReads);
  const CommandResult full = Add(bam, {"--full"});
  ASSERT_EQ(full.status, 0) << full.err;
  EXPECT_EQ(full.err,
            "strandelia add-track: 1 row on chromosomes the map does not have was left out: "
            "chrM (1)\n");
  EXPECT_EQ(RowsOf(Track("bam/reads.graph")), Expected());

  ASSERT_EQ(sam_index_build(bam.c_str(), 0), 0);
  ASSERT_EQ(Add(bam, {"--full", "--name", "indexed"}).status, 0);
  EXPECT_EQ(RowsOf(Track("bam/indexed.graph")), Expected());
}

// The map's own sequences are the CRAM's reference, under the names the CRAM gives them.
TEST_F(Coverage, ACramIsReadAgainstTheMapsOwnSequences) {
  std::string reference;
  for (const auto& [id, length] :
       {std::pair<std::string, int>{"chr1", 100000}, {"chr2", 50000}, {"chrM", 16000}}) {
    std::string sequence;
    for (int i = 0; i < length; ++i) sequence += "ACGT"[i % 4];
    reference += ">" + id + "\n" + sequence + "\n";
    if (id == "chrM") continue;
    std::string lines = ">" + id + "\r\n";
    for (int at = 0; at < length; at += 80)
      lines += sequence.substr(static_cast<size_t>(at), 80) + "\r\n";
    folder.Write("map/_data/" + id + ".fasta", lines);
  }
  folder.Write("ref/genome.fa", reference);
  const std::string cram = folder.Path() + "in/reads.cram";
  folder.MakeFolder("in");
  WriteAlignments(cram, kReads, folder.Path() + "ref/genome.fa");
  const auto before = ReadTree(folder.Path() + "map").entries;
  const CommandResult result = Add(cram, {"--full"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(RowsOf(Track("cram/reads.graph")), Expected());
  auto after = ReadTree(folder.Path() + "map").entries;
  after.erase("cram/");
  after.erase("cram/reads.graph");
  EXPECT_EQ(after, before) << "the reference made for the CRAM is gone";
}

TEST_F(Coverage, WindowsOfTenHoldTheMeanDepth) {
  ASSERT_EQ(Add(Bam("two.bam", {{"chr2", 1, "15M"}, {"chr2", 6, "10M"}})).status, 0);
  // Bases 1-5 have depth 1, 6-15 depth 2: the first window's mean is 1.5, the second's 2.
  EXPECT_EQ(RowsOf(Track("bam/two.graph")),
            (std::vector<std::string>{"chr2\t1\t10\t1.5", "chr2\t11\t20\t1"}));
}

// A map's chromosome may be far longer than its reads reach, as a billion bases of a pooled
// assembly: the depth is kept for the stretch the reads reach, not for the whole chromosome, which
// took four bytes a base and held up closing the window until it was done.
TEST_F(Coverage, ReadsOnAChromosomeOfABillionBasesTakeTheMemoryOfTheStretchTheyReach) {
  folder.Write("map/_data/chromosomes", "chr1=1000000000\r\nchr2=50000\r\n");
  const std::vector<AlignedRead> reads = {{"chr1", 100, "50M"}, {"chr2", 1, "40M"}};
  const std::string bam = Bam("reads.bam", reads);
  rusage before{};
  ASSERT_EQ(::getrusage(RUSAGE_SELF, &before), 0);
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(Add(bam, {"--full"}).status);
  int status = 0;
  rusage child{};
  ASSERT_EQ(::wait4(pid, &status, 0, &child), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_LT(child.ru_maxrss, before.ru_maxrss + 256 * 1024) << "kilobytes at most";
  const auto depths = CountedDepths(reads);
  std::vector<std::string> expected = RowsOfDepths(depths.at("chr1"), "chr1");
  expected.push_back(RowsOfDepths(depths.at("chr2"), "chr2").front());
  EXPECT_EQ(RowsOf(Track("bam/reads.graph")), expected);
}

TEST_F(Coverage, UnsortedReadsWithoutAnIndexAreRefused) {
  const std::string bam = Bam("unsorted.bam", {{"chr2", 500, "10M"}, {"chr1", 1, "10M"}});
  const CommandResult result = Add(bam);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "strandelia add-track: " + bam +
                            ": the reads are not sorted by position; sort them first (samtools "
                            "sort)\n");
  EXPECT_FALSE(folder.Exists("map/bam"));
}

}  // namespace
}  // namespace strandelia::testing
