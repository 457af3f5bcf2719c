// BAM files written here through htslib become graphs of read depth, checked against depths
// counted from the reads' alignments by this test.
#include <htslib/bgzf.h>
#include <htslib/hts.h>
#include <htslib/kstring.h>
#include <htslib/sam.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <filesystem>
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

// Window means as the track writes them: windows of ten from the chromosome's start, the last one
// ending with it, stretches of one mean joined, none where no read is.
std::vector<std::string> RowsOfWindowMeans(const std::map<int64_t, int>& depth,
                                           const std::string& id, int64_t length) {
  std::vector<std::string> rows;
  std::string value;
  int64_t start = 0;
  int64_t end = 0;
  for (int64_t window = 0; window < length; window += 10) {
    const int64_t last = std::min(window + 10, length);
    int64_t sum = 0;
    for (int64_t base = window + 1; base <= last; ++base) {
      const auto found = depth.find(base);
      if (found != depth.end()) sum += found->second;
    }
    char digits[32];
    const double mean = static_cast<double>(sum) / static_cast<double>(last - window);
    const std::string text(digits, std::to_chars(digits, digits + sizeof digits, mean).ptr);
    if (sum != 0 && text == value && window == end) {
      end = last;
      continue;
    }
    if (!value.empty()) {
      rows.push_back(id + "\t" + std::to_string(start + 1) + "\t" + std::to_string(end) + "\t" +
                     value);
    }
    value = sum == 0 ? "" : text;
    start = window;
    end = last;
  }
  if (!value.empty()) {
    rows.push_back(id + "\t" + std::to_string(start + 1) + "\t" + std::to_string(end) + "\t" +
                   value);
  }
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
            "strandelia add-track: 1 read on chromosomes the map does not have was left out: "
            "chrM (1)\n");
  EXPECT_EQ(RowsOf(Track("bam/reads.graph")), Expected());

  ASSERT_EQ(sam_index_build(bam.c_str(), 0), 0);
  ASSERT_EQ(Add(bam, {"--full", "--name", "indexed"}).status, 0);
  EXPECT_EQ(RowsOf(Track("bam/indexed.graph")), Expected());
}

// To the user an alignment file holds reads: the depth windows it becomes are not what was left
// out.
TEST_F(Coverage, ABamOfOtherNamesCountsItsReadsAndSaysWhichAliasesWouldMapIt) {
  folder.MakeFolder("in");
  const std::string bam = folder.Path() + "in/other.bam";
  WriteAlignments(bam, {{"NC_1", 10, "20M"}, {"NC_1", 30, "20M"}, {"NC_2", 5, "10M"}}, "",
                  "@HD\tVN:1.6\tSO:coordinate\n@SQ\tSN:NC_1\tLN:100000\n"
                  "@SQ\tSN:NC_2\tLN:50000\n");
  const CommandResult result = Add(bam);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "strandelia add-track: " + bam +
                            ": no depth was written, as no read lies on a chromosome of the map (3 "
                            "reads on chromosomes the map does not have were left out: NC_1 (2), "
                            "NC_2 (1)); the map's chromosomes are chr1, chr2; to read them as the "
                            "map's chromosomes of the same length, add to _data/aliases the lines "
                            "chr1<TAB>NC_1, chr2<TAB>NC_2\n");
  EXPECT_FALSE(folder.Exists("map/bam"));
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

// Blocks of reads that start and end inside windows, and stretches of one depth across many.
TEST_F(Coverage, WindowMeansFollowTheDepthOfEveryBase) {
  ASSERT_EQ(Add(Bam("reads.bam", kReads)).status, 0);
  const auto depths = CountedDepths(kReads);
  std::vector<std::string> expected = RowsOfWindowMeans(depths.at("chr1"), "chr1", 100000);
  for (const std::string& row : RowsOfWindowMeans(depths.at("chr2"), "chr2", 50000)) {
    expected.push_back(row);
  }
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

namespace strandelia::testing {
namespace {

namespace fs = std::filesystem;

struct OutsideRead {
  const char* name;
  AlignedRead read;
  std::string message;  // after "FILE: "
};

// Each read leaves its chromosome; the file is refused naming it, whether or not an index leads
// to it, and nothing is written. htslib indexes no read before the start: that file gets the
// index of its twin with the read at the start, which leads to the same bytes.
TEST_F(Coverage, AReadOutsideItsChromosomeIsRefusedWithOrWithoutAnIndex) {
  const OutsideRead cases[] = {
      {"BeforeTheStart",
       {"chr1", -5, "10M"},
       "the read \"r1\" starts at -5, before the start of chr1; the file is damaged"},
      {"PastTheEnd",
       {"chr2", 49995, "10M"},
       "the read \"r1\" ends at 50004, past the end of chr2 (50000 nt); the reads are of another "
       "assembly"},
      {"PastTheEndAfterASkip",
       {"chr2", 100, "5M60000N5M"},
       "the read \"r1\" ends at 60109, past the end of chr2 (50000 nt); the reads are of another "
       "assembly"},
  };
  for (const OutsideRead& each : cases) {
    SCOPED_TRACE(each.name);
    const std::string name = each.name;
    const std::string bam = Bam(name + ".bam", {{each.read.chromosome, 1, "5M"}, each.read});
    for (const bool indexed : {false, true}) {
      SCOPED_TRACE(indexed ? "with an index" : "without an index");
      if (indexed) {
        AlignedRead placed = each.read;
        placed.position = std::max<int64_t>(placed.position, 1);
        const std::string twin = Bam(name + "-twin.bam", {{each.read.chromosome, 1, "5M"}, placed});
        ASSERT_EQ(sam_index_build(twin.c_str(), 0), 0);
        fs::copy_file(twin + ".bai", bam + ".bai");
      }
      const CommandResult result = Add(bam);
      EXPECT_EQ(result.status, 1);
      EXPECT_EQ(result.err, "strandelia add-track: " + bam + ": " + each.message + "\n");
      EXPECT_FALSE(folder.Exists("map/bam"));
    }
  }
}

// htslib refuses a read on a reference the header does not list; the read is named all the same.
TEST_F(Coverage, AReadOnAReferenceTheHeaderLacksIsRefusedByName) {
  const std::string bam = Bam("unknown.bam", {{"chr1", 1, "5M"}, {"chr1", 20, "5M"}});
  // The second read's reference is made the fourth of a header of three.
  BGZF* in = bgzf_open(bam.c_str(), "r");
  ASSERT_NE(in, nullptr);
  sam_hdr_t* header = bam_hdr_read(in);
  std::vector<bam1_t*> records;
  for (bam1_t* record = bam_init1();; record = bam_init1()) {
    if (bam_read1(in, record) < 0) {
      bam_destroy1(record);
      break;
    }
    records.push_back(record);
  }
  bgzf_close(in);
  ASSERT_EQ(records.size(), 2u);
  records[1]->core.tid = 3;
  BGZF* out = bgzf_open(bam.c_str(), "w");
  ASSERT_EQ(bam_hdr_write(out, header), 0);
  for (bam1_t* record : records) {
    ASSERT_GE(bam_write1(out, record), 0);
    bam_destroy1(record);
  }
  ASSERT_EQ(bgzf_close(out), 0);
  sam_hdr_destroy(header);
  const CommandResult result = Add(bam);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "strandelia add-track: " + bam +
                            ": the read \"r1\" is on a reference its header does not have; the "
                            "file is damaged\n");
}

// htslib would set aside what the header claims before reading it: the header is walked first.
TEST_F(Coverage, AHeaderThatClaimsMoreThanTheFileHoldsIsDamaged) {
  struct Claim {
    const char* name;
    std::string bytes;  // after the magic
    const char* what;
  };
  const auto integer = [](uint32_t value) {
    std::string bytes;
    for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>(value >> shift & 0xFF);
    return bytes;
  };
  const Claim claims[] = {
      {"Text", integer(0x7FFFFF00) + "@HD", "its text runs past the end of the file"},
      {"References", integer(0) + integer(0x7FFFFFFF) + integer(5) + "chr1",
       "its references run past the end of the file"},
      {"Name", integer(0) + integer(1) + integer(0x7FFFFFFF) + "chr1",
       "its references run past the end of the file"},
      {"NegativeText", integer(0xFFFFFFF0), "a text of -16 bytes"},
  };
  folder.MakeFolder("in");
  for (const Claim& claim : claims) {
    SCOPED_TRACE(claim.name);
    const std::string bam = folder.Path() + "in/" + claim.name + ".bam";
    BGZF* out = bgzf_open(bam.c_str(), "w");
    ASSERT_NE(out, nullptr);
    const std::string bytes = "BAM\1" + claim.bytes;
    ASSERT_EQ(bgzf_write(out, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ASSERT_EQ(bgzf_close(out), 0);
    const CommandResult result = Add(bam);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err,
              "strandelia add-track: " + bam + ": its header is damaged (" + claim.what + ")\n");
  }
}

// A chromosome of the largest length a map holds, and two reads near its end: what is held and
// done follows the reads, not the length.
TEST_F(Coverage, TheLongestChromosomeCostsNoMoreThanItsReads) {
  folder.Write("map/_data/chromosomes", "chr1=2147483647\r\n");
  constexpr const char* kLongHeader = "@HD\tVN:1.6\tSO:coordinate\n@SQ\tSN:chr1\tLN:2147483647\n";
  folder.MakeFolder("in");
  const std::string bam = folder.Path() + "in/long.bam";
  WriteAlignments(bam, {{"chr1", 2147483001, "20M"}, {"chr1", 2147483011, "20M"}}, "", kLongHeader);
  const CommandResult result = Add(bam);
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(RowsOf(Track("bam/long.graph")),
            (std::vector<std::string>{"chr1\t2147483001\t2147483010\t1",
                                      "chr1\t2147483011\t2147483020\t2",
                                      "chr1\t2147483021\t2147483030\t1"}));
}

// A chromosome the table gives no length is the map's fault, named by its line; reads on the
// others are read as ever.
TEST_F(Coverage, AChromosomeWithoutALengthIsAnErrorOfTheMapNamingItsLine) {
  folder.Write("map/_data/chromosomes", "chr1=100000\r\n\r\nchrM=\r\nchr2=50000\r\n");
  const std::string bam = Bam("two.bam", {{"chrM", 10, "20M"}, {"chrM", 15, "20M"}});
  const CommandResult result = Add(bam);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "strandelia add-track: " + Map() +
                            "/_data/chromosomes:3: the map gives the chromosome \"chrM\" no "
                            "length: \"chrM=\" holds no number of nucleotides after \"=\"\n");
  EXPECT_FALSE(folder.Exists("map/bam"));
  EXPECT_EQ(Add(Bam("other.bam", {{"chr2", 1, "15M"}})).status, 0);
}

}  // namespace
}  // namespace strandelia::testing
