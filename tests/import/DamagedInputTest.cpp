// Inputs that are cut short, hold bad bytes or are far too large end with one clear message and
// leave the map as it was; an interrupted or failed new-map leaves the old map whole.
#include <gtest/gtest.h>
#include <htslib/bgzf.h>
#include <zlib.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

#include "base/Interruption.h"
#include "import/ImportFixture.h"
#include "import/InputText.h"

namespace strandelia::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Every entry below folder, names only: to tell that nothing was written or left behind.
std::vector<std::string> Entries(const std::string& folder) {
  // The error_code form of the iterator gives an empty list for a folder that does not exist
  // instead of throwing. The sort makes comparisons independent of the order the directory lists
  // its entries in.
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::recursive_directory_iterator(folder, error))
    names.push_back(fs::relative(entry.path(), folder).string());
  std::sort(names.begin(), names.end());
  return names;
}

// A BGZF file of text in blocks of blockSize bytes; the sizes of the compressed blocks, the empty
// last block included.
std::vector<size_t> WriteBgzipBlocks(const std::string& path, const std::string& text,
                                     size_t blockSize) {
  std::vector<size_t> ends;
  // Each flush ends the current block. The virtual offset from bgzf_tell, shifted right by 16, is
  // then the compressed offset where the next block starts. So ends holds the file's size up to
  // the end of each piece rather than each block's own size. Empty text gives no entries.
  BGZF* file = bgzf_open(path.c_str(), "w");
  EXPECT_NE(file, nullptr);
  for (size_t at = 0; at < text.size(); at += blockSize) {
    const std::string_view piece = std::string_view(text).substr(at, blockSize);
    EXPECT_EQ(bgzf_write(file, piece.data(), piece.size()), static_cast<ssize_t>(piece.size()));
    EXPECT_EQ(bgzf_flush(file), 0);
    ends.push_back(static_cast<size_t>(bgzf_tell(file) >> 16));
  }
  EXPECT_EQ(bgzf_close(file), 0);
  return ends;
}

void Truncate(const std::string& path, size_t size) {
  fs::resize_file(path, size);
}

// Row i spans i*10 to i*10+5, so row 2 is chr1 20 25 f. The test's 4000 rows fill several
// 8192-byte blocks.
std::string BedRows(int count) {
  std::string text;
  for (int i = 0; i < count; ++i)
    text += "chr1\t" + std::to_string(i * 10) + "\t" + std::to_string(i * 10 + 5) + "\tf\n";
  return text;
}

class DamagedTrackInput : public ImportMap {
 protected:
  // The map is as it was: no track, no menu folder, no temporary file.
  void ExpectMapUnchanged() const {
    // The whole sorted list is compared, so a written track, a new menu folder or a leftover
    // temporary file each add an entry and fail the check.
    EXPECT_EQ(Entries(Map()),
              (std::vector<std::string>{"_data", "_data/chromosomes", "_data/colors"}));
  }
};

TEST_F(DamagedTrackInput, BadBytesAndSizesStopTheConversionAtTheirLine) {
  const std::string kVcfHead =
      "##fileformat=VCFv4.2\n#CHROM\tPOS\tID\tREF\tALT\tQUAL\tFILTER\tINFO\n";
  // Its TAB run alone is kLongestInputLine long, so the chr1 prefix carries the line past the
  // limit the messages give in bytes.
  const std::string longLine = "chr1\t1\t2\t" + std::string(kLongestInputLine, '\t') + "\n";
  struct Case {
    const char* name;
    std::string file;
    std::string text;
    std::string error;
  } cases[] = {
      {"NUL in a BED row", "n.bed", "chr1\t0\t5\ta\nchr1\t5\t9\tb\0x\nchr2\t1\t2\tc\n"s,
       "n.bed:2: NUL byte"},
      {"NUL in a bedGraph row", "n.bedgraph", "chr1\t0\t5\t1\r\n\r\nchr1\t5\t9\t2\0\n"s,
       "n.bedgraph:3: NUL byte"},
      {"NUL in a GFF3 header", "n.gff3", "##gff-version 3\n#\0\n"s, "n.gff3:2: NUL byte"},
      {"NUL in a VCF record", "n.vcf", kVcfHead + "chr1\t5\tx\0y\tA\tG\t.\t.\t.\n"s,
       "n.vcf:3: NUL byte"},
      {"a carriage return inside a VCF field", "r.vcf", kVcfHead + "chr1\t5\tx\ry\tA\tG\t.\t.\t.\n",
       "r.vcf:3: a carriage return inside a line"},
      {"a BED line of millions of TABs", "t.bed", "chr1\t0\t5\ta\n" + longLine,
       "t.bed:2: line longer than 16777216 bytes"},
      {"a bedGraph line of millions of TABs", "t.bedgraph", longLine,
       "t.bedgraph:1: line longer than 16777216 bytes"},
  };
  // All cases run against the fixture's one map, so ExpectMapUnchanged after each shows anything a
  // case left behind in that case's trace.
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CommandResult result = Add(Input(c.file, c.text));
    EXPECT_EQ(result.status, 1);
    // The whole error stream must be this one line: the command prefix, the full input path, the
    // line and the reason.
    EXPECT_EQ(result.err, "strandelia add-track: " + folder.Path() + "in/" + c.error + "\n");
    ExpectMapUnchanged();
  }
}

TEST_F(DamagedTrackInput, CompressedInputsCutShortAreRefused) {
  const std::string text = BedRows(4000);
  const std::string path = folder.Path() + "in/cut.bed.gz";
  folder.MakeFolder("in");
  const std::vector<size_t> ends = WriteBgzipBlocks(path, text, 8192);
  ASSERT_GE(ends.size(), 4u);
  // Cut at a block boundary, the rest decompresses without an error of its own.
  Truncate(path, ends[ends.size() / 2]);
  CommandResult result = Add(path);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "strandelia add-track: " + path + ": truncated\n");
  ExpectMapUnchanged();

  // A plain gzip stream cut in its middle.
  const std::string gzipped = folder.Path() + "in/cut2.bed.gz";
  gzFile gz = gzopen(gzipped.c_str(), "wb");
  ASSERT_NE(gz, nullptr);
  ASSERT_EQ(gzwrite(gz, text.data(), static_cast<unsigned>(text.size())),
            static_cast<int>(text.size()));
  ASSERT_EQ(gzclose(gz), Z_OK);
  // Half the file size lands inside the deflate data. Only the message's naming of the path is
  // checked.
  Truncate(gzipped, fs::file_size(gzipped) / 2);
  result = Add(gzipped);
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find(gzipped), std::string::npos) << result.err;
  ExpectMapUnchanged();
}

TEST(ExpansionLimit, GivesRealFilesRoomAndStopsBombs) {
  // Two points of the limit: an empty input still gets 1 GiB, and a 100 MiB input gets 1600 MiB,
  // sixteen times its size.
  EXPECT_EQ(ExpansionLimit(0), uint64_t{1} << 30) << "a floor for small files";
  EXPECT_EQ(ExpansionLimit(uint64_t{100} << 20), uint64_t{1600} << 20);
}

class NewMapOverOldMap : public ::testing::Test {
 protected:
  // Every file ends its lines with CRLF. The chromosome list, chr1.fasta, _data/genes and the
  // genes track are the ones the replacement test expects gone. colors, credits, the reads track
  // and _stats must survive byte for byte.
  void SetUp() override {
    folder.Write("map/_data/chromosomes", "chr1=40\r\n");
    folder.Write("map/_data/chr1.fasta", ">chr1\r\n" + std::string(40, 'A') + "\r\n");
    folder.Write("map/_data/genes", "chr1\t1\t10\t+\told\r\n");
    folder.Write("map/_data/colors", "mine=clRed\r\n");
    folder.Write("map/_data/credits", "Our lab\r\n");
    folder.Write("map/genes/genes.posn", "# gene\r\nchr1\t1\t10\t+\told\r\n");
    folder.Write("map/reads/r.posn", "#clRed\r\nchr1\t1\t2\r\n");
    folder.Write("map/_stats/stats", "kept\r\n");
  }
  std::string Map() const { return folder.Path() + "map"; }
  std::string Input(const std::string& name, const std::string& text) const {
    folder.Write("in/" + name, text);
    return folder.Path() + "in/" + name;
  }
  CommandResult Force(const std::string& fasta) const {
    return RunImport({"new-map", Map(), "--fasta", fasta, "--force"});
  }
  // Checks that the old genome's files and its track are still there, and that no entry below the
  // map has strandelia-tmp in its name.
  void ExpectOldMap() const {
    EXPECT_EQ(folder.Read("map/_data/chromosomes"), "chr1=40\r\n");
    EXPECT_EQ(folder.Read("map/_data/chr1.fasta"), ">chr1\r\n" + std::string(40, 'A') + "\r\n");
    EXPECT_TRUE(folder.Exists("map/genes/genes.posn"));
    for (const std::string& name : Entries(Map()))
      EXPECT_EQ(name.find("strandelia-tmp"), std::string::npos) << name;
  }

  TempFolder folder;
};

TEST_F(NewMapOverOldMap, AFailedReplacementLeavesTheOldMapWhole) {
  struct Case {
    const char* name;
    std::string fasta;
    std::string error;
  } cases[] = {
      {"a name too long for a file", ">chr1\nTTTT\n>" + std::string(250, 'n') + "\nAC\n",
       "g.fa:3: the sequence name \"nnnn"},
      {"a name just too long for a file", ">chr1\nTTTT\n>" + std::string(201, 'n') + "\nAC\n",
       "\" cannot be a chromosome id: it is longer than 200 bytes"},
      {"a NUL byte", ">a\nACGT\0ACGT\n>b\nAAAA\n"s, "g.fa:2: NUL byte"},
      {"an id starting with #", ">chr1\nAC\n>#x\nAC\n",
       "g.fa:3: the sequence name \"#x\" cannot be a chromosome id: a track reads a row that "
       "starts with \"#\" as a header line"},
      {"a character that is no residue", ">chr1\nAC\x01GT\n", "g.fa:2: the character"},
      {"a letter that is no residue", ">chr1\nACé\n",
       "g.fa:2: the character \"é\" is not a residue"},
  };
  // Input rewrites the same g.fa for each case, and the old map must be whole after every one.
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CommandResult result = Force(Input("g.fa", c.fasta));
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
    ExpectOldMap();
  }
}

TEST_F(NewMapOverOldMap, AReplacementTakesTheNewGenomeWholeAndKeepsTheUsersFiles) {
  const CommandResult result = Force(Input("g.fa", ">chrX\nACGT\n"));
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(folder.Read("map/_data/chromosomes"), "chrX=4\r\n");
  EXPECT_EQ(folder.Read("map/_data/chrX.fasta"), ">chrX\r\nACGT\r\n");
  // Files of the chr1 genome are gone, while the four the user wrote stay as written.
  for (const char* gone : {"map/_data/chr1.fasta", "map/_data/genes", "map/genes/genes.posn"})
    EXPECT_FALSE(folder.Exists(gone)) << gone << " came from the old genome";
  EXPECT_EQ(folder.Read("map/_data/colors"), "mine=clRed\r\n");
  EXPECT_EQ(folder.Read("map/_data/credits"), "Our lab\r\n");
  EXPECT_EQ(folder.Read("map/reads/r.posn"), "#clRed\r\nchr1\t1\t2\r\n");
  EXPECT_EQ(folder.Read("map/_stats/stats"), "kept\r\n");
  for (const std::string& name : Entries(Map()))
    EXPECT_EQ(name.find("strandelia-tmp"), std::string::npos) << name;
}

TEST_F(NewMapOverOldMap, AnInterruptionLeavesTheOldMapAndSaysSo) {
  const std::string fasta = Input("g.fa", ">chrX\nACGT\n");
  // The interruption is requested before the run starts and cleared before the checks and before
  // the second request. The exit status is 128 plus the signal, so 143 where SIGTERM is 15.
  RequestInterruption(SIGTERM);
  const CommandResult result = Force(fasta);
  ClearInterruption();
  EXPECT_EQ(result.status, 128 + SIGTERM);
  EXPECT_EQ(result.err, "strandelia new-map: interrupted, nothing written\n");
  ExpectOldMap();

  // A new map that was being made is not left half made beside its place either.
  const std::string fresh = folder.Path() + "fresh";
  RequestInterruption(SIGINT);
  // Without --force, on a path that does not yet exist, the stopped run must leave nothing named
  // fresh and no temporary entry anywhere in the test folder.
  const CommandResult stopped = RunImport({"new-map", fresh, "--fasta", fasta});
  ClearInterruption();
  EXPECT_EQ(stopped.status, 128 + SIGINT);
  for (const std::string& name : Entries(folder.Path())) {
    EXPECT_EQ(name.find("fresh"), std::string::npos) << name;
    EXPECT_EQ(name.find("strandelia-tmp"), std::string::npos) << name;
  }
}

}  // namespace
}  // namespace strandelia::testing

namespace strandelia::testing {
namespace {

// The twelve BED fields stay, followed by the two model columns. x13, x14 and the 1 << 20 TABs
// after them, 1048576 bytes in all, are dropped without an error.
TEST_F(ImportMap, FieldsPastWhatTheFormatUsesAreLeftOut) {
  const std::string bed12 = "chr1\t0\t10\tn\t0\t+\t0\t10\t0\t1\t10\t0";
  CommandResult result =
      Add(Input("wide.bed", bed12 + "\tx13\tx14" + std::string(1 << 20, '\t') + "\n"));
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(RowsOf(Track("bed/wide.posn")),
            std::vector<std::string>{"chr1\t1\t10\tn\t0\t+\t0\t10\t0\t1\t10\t0\t1-10\t1-10"});

  // GFF3 instead refuses a line with a tenth field, naming the count it found.
  result = Add(Input("wide.gff3", "chr1\t.\tgene\t1\t10\t.\t+\t.\tID=a\textra\n"));
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "strandelia add-track: " + folder.Path() +
                            "in/wide.gff3:1: a GFF3 line needs 9 TAB-separated fields, not 10\n");
}

}  // namespace
}  // namespace strandelia::testing
