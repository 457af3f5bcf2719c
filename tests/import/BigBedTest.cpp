// A bigBed becomes the track its BED would: posn, or expr when its rows carry itemRgb. A damaged
// one ends with "FILE: damaged bigBed (what)" before libBigWig reads any of it.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "import/BigBedWriter.h"
#include "import/ImportFixture.h"

namespace strandelia::testing {
namespace {

const std::vector<BigBedChromosome> kChromosomes = {
    {"chr1", 100000}, {"chr2", 50000}, {"chrM", 16000}};

const std::vector<BigBedRecord> kRecords = {
    {0, 99, 200, "a\t5\t+"}, {0, 150, 400, "b\t0\t-"}, {0, 9000, 9100, "c\t7\t."},
    {1, 0, 10, "d\t1\t+"},   {2, 5, 15, "m\t0\t+"},
};

// The same records as the BED text they were made from.
std::string BedOf(const std::vector<BigBedRecord>& records) {
  std::ostringstream text;
  for (const BigBedRecord& r : records) {
    text << kChromosomes[r.chromosome].name << '\t' << r.start << '\t' << r.end;
    if (!r.rest.empty()) text << '\t' << r.rest;
    text << '\n';
  }
  return text.str();
}

class BigBed : public ImportMap {
 protected:
  std::string Write(const std::string& name, const std::string& bytes) {
    folder.MakeFolder("in");
    const std::string path = folder.Path() + "in/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
};

TEST_F(BigBed, RecordsBecomeTheRowsTheirBedWouldGive) {
  ASSERT_EQ(Add(Input("peaks.bed", BedOf(kRecords))).status, 0);
  const std::string colour = LinesOf(Track("bed/peaks.posn"))[0].substr(2);
  const std::string bigBed = Write("peaks.bb", BigBedBytes(kChromosomes, kRecords, 6));
  const CommandResult result = Add(bigBed, {"--colour", colour});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "bigbed\\peaks.posn: 4 rows\n");
  EXPECT_EQ(result.err,
            "strandelia add-track: 1 row on chromosomes the map does not have was left out: "
            "chrM (1)\n");
  EXPECT_EQ(Track("bigbed/peaks.posn"), Track("bed/peaks.posn"));

  // Rows with itemRgb make an expr track, as a BED's do.
  const std::vector<BigBedRecord> coloured = {{0, 99, 200, "a\t0\t+\t99\t200\t255,0,0"},
                                              {1, 0, 10, "d\t0\t-\t0\t10\t0"}};
  ASSERT_EQ(Add(Input("rgb.bed", BedOf(coloured))).status, 0);
  ASSERT_EQ(Add(Write("rgb.bb", BigBedBytes(kChromosomes, coloured, 9))).status, 0);
  EXPECT_EQ(RowsOf(Track("bigbed/rgb.expr")), RowsOf(Track("bed/rgb.expr")));
}

// The records are walked once: the first with a colour turns the track expr, and an itemRgb only
// expr refuses fails it then, as asking for expr does.
TEST_F(BigBed, ALateColourGivesTheTrackAskingForExprGives) {
  const std::vector<BigBedRecord> late = {{0, 0, 10, "a\t0\t+\t0\t10\t0"},
                                          {0, 10, 20, "b\t0\t+\t10\t20\t."},
                                          {1, 0, 10, "c\t0\t-\t0\t10\t0,128,255"},
                                          {2, 5, 15, "m\t0\t+\t5\t15\t0"}};
  std::vector<BigBedRecord> bad = late;
  bad[1].rest = "b\t0\t+\t10\t20\tabc";
  const struct {
    const char* name;
    std::vector<BigBedRecord> records;
    int status;
  } cases[] = {{"late", late, 0}, {"bad", bad, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path =
        Write(std::string(c.name) + ".bb", BigBedBytes(kChromosomes, c.records, 9));
    const CommandResult chosen = Add(path, {"--name", std::string(c.name) + "-chosen"});
    const CommandResult asked =
        Add(path, {"--name", std::string(c.name) + "-asked", "--kind", "expr"});
    EXPECT_EQ(chosen.status, c.status);
    EXPECT_EQ(asked.status, c.status);
    EXPECT_EQ(chosen.err, asked.err);
    if (c.status == 0) {
      EXPECT_EQ(Track("bigbed/" + std::string(c.name) + "-chosen.expr"),
                Track("bigbed/" + std::string(c.name) + "-asked.expr"));
    }
  }
}

TEST_F(BigBed, ADamagedOneIsRefusedBeforeLibBigWigReadsIt) {
  const std::string whole = BigBedBytes(kChromosomes, kRecords, 6, false);
  // The last record's text runs into the data index: its NUL is gone.
  const uint64_t index = *reinterpret_cast<const uint64_t*>(whole.data() + 24);
  std::string unended = whole;
  unended[index - 1] = 'x';
  std::string wrongField = whole;
  wrongField[32] = 2;  // two fields
  const struct {
    const char* name;
    std::string bytes;
    const char* why;
  } cases[] = {
      {"unended", unended, "ends inside a record's text"},
      {"fields", wrongField, "the header counts 2 fields"},
      {"cut", whole.substr(0, 70), "past the end of the file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Write(std::string(c.name) + ".bb", c.bytes);
    const CommandResult result = Add(path);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err.rfind("strandelia add-track: " + path + ": damaged bigBed (", 0), 0u)
        << result.err;
    EXPECT_NE(result.err.find(c.why), std::string::npos) << result.err;
    EXPECT_FALSE(folder.Exists("map/bigbed"));
  }
  // Every cut of a packed file, and bytes changed anywhere in it, convert or are damaged; none
  // crashes or, in the sanitizer build, reads outside a buffer.
  const std::string packed = BigBedBytes(kChromosomes, kRecords, 6);
  for (size_t size = 0; size < packed.size(); ++size) {
    const CommandResult result = Add(Write("cut.bb", packed.substr(0, size)));
    ASSERT_TRUE(result.status == 0 || result.status == 1) << size;
  }
  std::mt19937 random(19);
  for (int round = 0; round < 300; ++round) {
    std::string changed = packed;
    for (int i = 0; i < 3; ++i) {
      changed[random() % changed.size()] = static_cast<char>(random() % 256);
    }
    const CommandResult result = Add(Write("changed.bb", changed), {"--name", "changed"});
    ASSERT_TRUE(result.status == 0 || result.status == 1) << round << ": " << result.err;
  }
}

}  // namespace
}  // namespace strandelia::testing
