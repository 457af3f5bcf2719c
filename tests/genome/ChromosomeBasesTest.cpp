/*
 * Reads a range of one chromosome's bases from its FASTA file through a samtools-style index,
 * clips the range to the chromosome, and reports a missing file or a missing, stale or mismatched
 * index as a UserError with a fixed message. The fixture writes chrA and its index into a
 * temporary map folder. Each damage case restores both files through SetUp, breaks one thing, and
 * removes both files afterwards.
 */
#include "genome/ChromosomeBases.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "base/UserError.h"
#include "support/TestSupport.h"

namespace strandelia {
namespace {

using testing::TempFolder;

// chrA holds ACGTACGTAC GGGGGCCCCC in lines of 8 bases.
class ChromosomeBasesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.Write("_data/chrA.fasta", ">chrA test\nACGTACGT\nACGGGGGC\nCCCC\n");
    folder.Write("_data/sequences.fai", kIndex);
  }
  ChromosomeBases Read(const std::string& id, int64_t first, int64_t last) const {
    return ReadChromosomeBases(folder.Path() + "_data/", id, first, last);
  }
  std::string ErrorOf(const std::string& id) const {
    try {
      Read(id, 1, 5);
    } catch (const UserError& error) {
      return error.what();
    }
    return "no error";
  }

  // The index line: chrA, 20 bases, the first base at byte 11 just after the 11-byte header ">chrA
  // test\n", 8 bases per line, and 9 bytes per line with the newline.
  static constexpr const char* kIndex = "chrA\t20\t11\t8\t9\n";
  TempFolder folder;
};

TEST_F(ChromosomeBasesTest, ReadsTheRangeClippedToTheChromosome) {
  struct Case {
    int64_t first;
    int64_t last;
    int64_t start;
    const char* bases;
  };
  const Case cases[] = {
      {1, 20, 1, "ACGTACGTACGGGGGCCCCC"},
      {3, 10, 3, "GTACGTAC"},
      {8, 9, 8, "TA"},
      {-1, 2, 1, "AC"},
      {18, 30, 18, "CCC"},
      {20, 20, 20, "C"},
      {21, 25, 21, ""},
      {7, 6, 7, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.first << ".." << c.last);
    const ChromosomeBases read = Read("chrA", c.first, c.last);
    EXPECT_EQ(read.start, c.start);
    EXPECT_EQ(read.bases, c.bases);
    EXPECT_EQ(read.chromosomeLength, 20);
  }
}

// The first two cases break nothing and only ask for a bad id; the rest damage one file of chrA.
TEST_F(ChromosomeBasesTest, AMissingOrDamagedFileOrIndexSaysSo) {
  const std::string indexError =
      "Cannot read the bases of chrA.fasta: the sequence index _data/sequences.fai is missing, "
      "older than the file or does not match it (new-map writes it)";
  const std::string fasta = folder.Path() + "_data/chrA.fasta";
  const std::string index = folder.Path() + "_data/sequences.fai";
  struct Case {
    const char* name;
    std::function<void()> damage;
    std::string id;
    std::string message;
  };
  const Case cases[] = {
      {"no such chromosome file", [] {}, "chrB", "Fasta file not found: chrB.fasta"},
      {"a name that leaves the folder", [] {}, "../_data/chrA",
       "Fasta file not found: ../_data/chrA.fasta"},
      {"a FIFO for the file",
       [&] {
         std::filesystem::remove(fasta);
         ASSERT_EQ(::mkfifo(fasta.c_str(), 0600), 0);
       },
       "chrA", "Cannot open file \"" + fasta + "\". not a regular file"},
      {"no index", [&] { std::filesystem::remove(index); }, "chrA", indexError},
      {"a FIFO for the index",
       [&] {
         std::filesystem::remove(index);
         ASSERT_EQ(::mkfifo(index.c_str(), 0600), 0);
       },
       "chrA", indexError},
      {"an index older than the file",
       [&] {
         // An index one second older than the FASTA file counts as stale.
         std::filesystem::last_write_time(
             index, std::filesystem::last_write_time(fasta) - std::chrono::seconds(1));
       },
       "chrA", indexError},
      {"no line for the file", [&] { folder.Write("_data/sequences.fai", "chrB\t20\t11\t8\t9\n"); },
       "chrA", indexError},
      {"a wrong length", [&] { folder.Write("_data/sequences.fai", "chrA\t30\t11\t8\t9\n"); },
       "chrA", indexError},
      {"a file changed under the index",
       [&] {
         // The same 20 bases, now 9, 7 and 4 to a line, under an index written after them, so only
         // the line layout no longer matches.
         folder.Write("_data/chrA.fasta", ">chrA test\nACGTACGTA\nCGGGGGC\nCCCC\n");
         folder.Write("_data/sequences.fai", kIndex);
       },
       "chrA", indexError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp writes the files anew, and the removals at the end of each case make it write regular
    // files rather than into a FIFO left behind.
    SetUp();
    c.damage();
    EXPECT_EQ(ErrorOf(c.id), c.message);
    std::filesystem::remove(fasta);
    std::filesystem::remove(index);
  }
}

}  // namespace
}  // namespace strandelia
