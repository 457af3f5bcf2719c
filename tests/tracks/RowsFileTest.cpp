/*
 * Checks that parsed track rows saved with SaveRows load back through LoadRows field for field. A
 * load must give nothing when the file was saved for another version of the track, another kind,
 * another map or another chromosome count, and a damaged file must never give lanes that reach
 * past their blocks. The fixture derives one key from the kind and the parse context; LoadRows
 * takes the saved path, the source identity the parse recorded, that key and a chromosome count.
 * The last tests drive the same files through a TrackCache that saves rows in a folder, and
 * through RemoveStaleRows, which clears old ones.
 */
#include "tracks/RowsFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "system/FileIo.h"
#include "tracks/ParsedTracks.h"
#include "tracks/TrackCache.h"

namespace strandelia {
namespace {

using testing::CrLf;

class RowsFile : public testing::ParsedTracks {
 protected:
  TrackParseContext Context() { return TrackParseContext{chromosomes, 2, colours, 100}; }
  // The key follows the map as well as the kind: the test below shows that changing one
  // chromosome's length gives another key.
  uint64_t Key(TrackKind kind) { return RowsContextKey(kind, Context()); }
  std::string SavedPath() { return folder.Path() + "saved.rows"; }

  std::shared_ptr<const TrackRows> SaveAndLoad(const TrackRows& rows) {
    SaveRows(rows, Key(rows.kind), SavedPath());
    // The identity passed is the one the parse recorded, so only the saved bytes, the key or the
    // count can make this load fail.
    return LoadRows(SavedPath(), rows.source, Key(rows.kind), 2);
  }
};

// A track of every shape the rows take: per-row colours, lanes long enough for a pyramid,
// rows on chromosomes the map lacks, graph strokes at several heights and strokes that leave
// their row, a colour error, header columns and thresholds.
std::string SpanRows(int count) {
  std::vector<std::string> lines = {"#clBlue", "# chromosome\tstart\tend\tstrand\tname"};
  for (int i = 0; i < count; ++i) {
    // Row i falls on chr1 for even i and chr2 for odd i, from 100+7i to 150+7i-(i%5)*30. For i=3
    // that is chr2 from 121 to 81, so every row with i%5 of 2 or more ends before it starts.
    lines.push_back("chr" + std::to_string(1 + i % 2) + "\t" + std::to_string(100 + i * 7) + "\t" +
                    std::to_string(150 + i * 7 - i % 5 * 30) + "\t+\tg" + std::to_string(i));
  }
  // chrX is not on the map, so it counts as an unknown row; the chr1 row at 5 comes after rows
  // starting much later, so chr1 is not in start order.
  lines.push_back("chrX\t1\t2\t+\tlost");
  lines.push_back("chr1\t5\t6\t+\tlate");
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// Blocks are compared row by row, and colours through ColourOf, because a block may keep no
// per-row colours and take the track's colour instead.
void ExpectSameRows(const TrackRows& saved, const TrackRows& loaded) {
  EXPECT_EQ(loaded.kind, saved.kind);
  EXPECT_EQ(loaded.source, saved.source);
  EXPECT_EQ(loaded.rowCount, saved.rowCount);
  EXPECT_EQ(loaded.colour, saved.colour);
  EXPECT_EQ(loaded.inFileOrder, saved.inFileOrder);
  EXPECT_EQ(loaded.unknownRows, saved.unknownRows);
  EXPECT_EQ(loaded.unknownCount, saved.unknownCount);
  EXPECT_EQ(loaded.colourError, saved.colourError);
  EXPECT_EQ(loaded.graphMin, saved.graphMin);
  EXPECT_EQ(loaded.graphMax, saved.graphMax);
  EXPECT_EQ(loaded.offsetsKnown, saved.offsetsKnown);
  EXPECT_EQ(loaded.windows1252, saved.windows1252);
  EXPECT_EQ(loaded.keepsEveryRow, saved.keepsEveryRow);
  EXPECT_EQ(loaded.columns.names, saved.columns.names);
  EXPECT_EQ(loaded.columns.thresholds, saved.columns.thresholds);
  EXPECT_EQ(loaded.laneStart, saved.laneStart);
  ASSERT_EQ(loaded.blocks.size(), saved.blocks.size());
  for (size_t b = 0; b < saved.blocks.size(); ++b) {
    const RowBlock& from = saved.blocks[b];
    const RowBlock& to = loaded.blocks[b];
    ASSERT_EQ(to.count, from.count);
    EXPECT_EQ(bool(to.colours), bool(from.colours));
    for (size_t i = 0; i < from.count; ++i) {
      EXPECT_EQ(to.starts[i], from.starts[i]);
      EXPECT_EQ(to.ends[i], from.ends[i]);
      EXPECT_EQ(to.OffsetOf(i), from.OffsetOf(i));
      EXPECT_EQ(saved.ColourOf(from, i), loaded.ColourOf(to, i));
    }
  }
  // File-order chromosomes and heights are only compared for rows kept in file order; otherwise
  // those arrays are not read.
  for (size_t i = 0; saved.inFileOrder && i < saved.rowCount; ++i) {
    EXPECT_EQ(loaded.fileOrderChromosomes[i], saved.fileOrderChromosomes[i]);
    EXPECT_EQ(loaded.fileOrderHeights[i], saved.fileOrderHeights[i]);
  }
  ASSERT_EQ(loaded.lanes.size(), saved.lanes.size());
  for (size_t l = 0; l < saved.lanes.size(); ++l) {
    const Lane& from = saved.lanes[l];
    const Lane& to = loaded.lanes[l];
    EXPECT_EQ(
        std::tie(to.chromosome, to.level, to.block, to.begin, to.end, to.ordered),
        std::tie(from.chromosome, from.level, from.block, from.begin, from.end, from.ordered));
    // An ordered lane's end index is compared by its answers: LastAtLeast over every seventh
    // prefix of the lane, against four bounds.
    const int32_t* ends = saved.blocks[from.block].ends.get() + from.begin;
    for (size_t before = 0; from.ordered && before <= from.end - from.begin; before += 7) {
      for (int32_t bound : {0, 300, 900, 5000}) {
        EXPECT_EQ(to.ends.LastAtLeast(ends, before, bound),
                  from.ends.LastAtLeast(ends, before, bound));
      }
    }
  }
}

TEST_F(RowsFile, LoadsWhatWasSavedForEveryShapeOfRows) {
  struct Case {
    const char* name;
    TrackKind kind;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"spans.posn", TrackKind::Posn, SpanRows(300)},
      {"colours.expr", TrackKind::Expr,
       CrLf({"#x", "chr1\t10\t20\tclRed", "chr2\t30\t40\tclBlue", "chr1\t50\t60\tnot a colour",
             "chr1\t70\t80\tclRed"})},
      {"strokes.graph", TrackKind::Graph,
       CrLf({"#clBlue", "#min\t0\tmax\t100", "chr1\t1001\t1001\t50", "chr1\t3001\t3001\t150",
             "chr2\t5001\t5001\t30", "chr1\t7001\t9000\t0"})},
      {"strays.graph", TrackKind::Graph,
       CrLf({"#clBlue", "#min\t0\tmax\t100", "chr1\t1001\t1001\t50", "chr2\t5001\t5001\t-10",
             "chr1\t7001\t9000\t0"})},
      {"classes.freq", TrackKind::Freq,
       CrLf({"#clSilver\t0.5\tclRed\t0.9", "chr1\t1001\t1001\t0.7", "chr2\t2001\t2001\t0.95"})},
      {"hits.blast", TrackKind::Blast,
       CrLf({"#clRed", "#1e-5", "chr1\t10\t90\tq\t1\t2\t1e-9", "chr1\t10\t90\tq\t1\t2\t1"})},
      {"empty.posn", TrackKind::Posn, CrLf({"#clBlue"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    folder.Write(c.name, c.text);
    const std::shared_ptr<const TrackRows> parsed = Parse(c.name, c.kind);
    // Each case goes through SavedPath, so every case overwrites the file the previous one saved.
    const std::shared_ptr<const TrackRows> loaded = SaveAndLoad(*parsed);
    ASSERT_TRUE(loaded);
    ExpectSameRows(*parsed, *loaded);
  }
}

TEST_F(RowsFile, AnotherVersionOfTheTrackOrAnotherMapFindsNoRows) {
  folder.Write("t.posn", SpanRows(10));
  const std::shared_ptr<const TrackRows> parsed = Parse("t.posn");
  SaveRows(*parsed, Key(TrackKind::Posn), SavedPath());
  EXPECT_TRUE(LoadRows(SavedPath(), parsed->source, Key(TrackKind::Posn), 2));

  FileIdentity changed = parsed->source;
  // One nanosecond of change in the recorded time is enough for the saved rows to be refused.
  ++changed.modifiedNs;
  EXPECT_FALSE(LoadRows(SavedPath(), changed, Key(TrackKind::Posn), 2));
  EXPECT_FALSE(LoadRows(SavedPath(), parsed->source, Key(TrackKind::Expr), 2));
  // Lanes made for two chromosomes do not serve three.
  EXPECT_FALSE(LoadRows(SavedPath(), parsed->source, Key(TrackKind::Posn), 3));
  const uint64_t before = Key(TrackKind::Posn);
  // chr2's length goes from 100000 to 99999, and the key must change with it.
  chromosomes.lengths[2] = 99999;
  EXPECT_NE(Key(TrackKind::Posn), before);
  EXPECT_FALSE(LoadRows(folder.Path() + "missing.rows", parsed->source, Key(TrackKind::Posn), 2));
}

// Whatever a damaged or cut rows file holds, loading it gives no rows or rows a parse could
// have given, never a read outside what it maps.
TEST_F(RowsFile, ADamagedFileLoadsAsNoRowsOrAsRowsItsLanesCanHold) {
  folder.Write("t.graph", CrLf({"#clBlue", "#min\t0\tmax\t100", "chr1\t1001\t1001\t50",
                                "chr2\t5001\t5001\t-10", "chr1\t7001\t9000\t0", "chrZ\t1\t1\t1"}));
  const std::shared_ptr<const TrackRows> parsed = Parse("t.graph", TrackKind::Graph);
  const uint64_t key = Key(TrackKind::Graph);
  SaveRows(*parsed, key, SavedPath());
  const std::string whole = ReadWholeFile(SavedPath());
  // loadOf writes the given bytes over the saved file and loads them with the right identity and
  // key, so only the bytes decide the result.
  const auto loadOf = [&](const std::string& bytes) {
    { std::ofstream(SavedPath(), std::ios::binary | std::ios::trunc) << bytes; }
    return LoadRows(SavedPath(), parsed->source, key, 2);
  };
  // Sizes step by 1 + size/64: every size up to 64, then 66, 68 and so on. Each cut shorter than
  // the whole file must be refused.
  for (size_t size = 0; size < whole.size(); size += 1 + size / 64) {
    EXPECT_FALSE(loadOf(whole.substr(0, size))) << size;
  }
  // Every byte that describes the arrays, changed one at a time: the description, then the
  // trailer of 80 bytes whose last 16 give where the description lies and its size.
  uint64_t described = 0;
  // The description's offset is the first eight of the trailer's last 16 bytes, read in the
  // machine's own byte order.
  std::memcpy(&described, whole.data() + whole.size() - 16, sizeof described);
  // Checked first so that the loop below starts inside the file.
  ASSERT_LT(described, whole.size());
  for (size_t at = described; at < whole.size(); ++at) {
    // Each byte has its low bit, its top bit and then all of its bits flipped, one change at a
    // time.
    for (const char change : {'\x01', '\x80', '\xff'}) {
      std::string damaged = whole;
      damaged[at] = static_cast<char>(damaged[at] ^ change);
      // A load may still succeed after a change; the test then requires only that every lane stays
      // within its block's rows.
      if (const auto rows = loadOf(damaged)) {
        for (const Lane& lane : rows->lanes) {
          ASSERT_LT(lane.block, rows->blocks.size());
          ASSERT_LE(lane.end, rows->blocks[lane.block].count);
        }
      }
    }
  }
  // The untouched bytes still load, so the refusals above come from the damage and not from
  // loadOf.
  EXPECT_TRUE(loadOf(whole));
}

TEST_F(RowsFile, ACacheTakesTheRowsALaterRunSavedUntilTheTrackChanges) {
  folder.Write("t.posn", SpanRows(50));
  const std::string track = folder.Path() + "t.posn";
  const std::string rowsFolder = folder.Path() + "rows/";
  // Each call makes a fresh cache with nothing in memory, as a later run would, so any rows it has
  // come from parsing or from the saved file.
  const auto rowsOf = [&] {
    TrackCache cache;
    cache.SaveRowsIn(rowsFolder, 10);
    return cache.Rows(TrackKind::Posn, track, Context());
  };
  const std::shared_ptr<const TrackRows> first = rowsOf();
  const std::string saved = rowsFolder + RowsFileName(track, TrackKind::Posn);
  ASSERT_TRUE(FileExists(saved));
  const std::optional<FileIdentity> savedIdentity = IdentityOf(saved);
  const std::shared_ptr<const TrackRows> second = rowsOf();
  ExpectSameRows(*first, *second);
  // The same inode shows the saved file was not replaced by this second call.
  EXPECT_EQ(IdentityOf(saved)->inode, savedIdentity->inode);  // read, not written again

  folder.Write("t.posn", SpanRows(60));
  const std::shared_ptr<const TrackRows> third = rowsOf();
  // SpanRows(60) holds more rows than SpanRows(50), so a matching row count shows the changed
  // track was parsed again rather than loaded.
  EXPECT_EQ(third->rowCount, Parse("t.posn")->rowCount);
  EXPECT_NE(third->rowCount, first->rowCount);
  EXPECT_NE(IdentityOf(saved)->inode, savedIdentity->inode);

  // Small tracks parse faster than their rows would load: nothing is saved for them.
  folder.Write("small.posn", SpanRows(5));
  TrackCache cache;
  cache.SaveRowsIn(rowsFolder, 10);
  cache.Rows(TrackKind::Posn, folder.Path() + "small.posn", Context());
  EXPECT_FALSE(
      FileExists(rowsFolder + RowsFileName(folder.Path() + "small.posn", TrackKind::Posn)));
}

TEST_F(RowsFile, RowsFilesUnusedForAMonthAreRemovedAndThoseUsedAreKept) {
  folder.Write("t.posn", SpanRows(10));
  const std::shared_ptr<const TrackRows> parsed = Parse("t.posn");
  const std::string rowsFolder = folder.Path() + "rows/";
  ASSERT_TRUE(CreateDirectory(rowsFolder));
  const auto age = [&](const std::string& name, int days) {
    // The access and modification times are both set days*86400 seconds back: 31 days is past a
    // month and 29 is within one.
    const timespec when[2] = {{::time(nullptr) - days * 86400, 0},
                              {::time(nullptr) - days * 86400, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (rowsFolder + name).c_str(), when, 0), 0);
  };
  for (const char* name : {"old.rows", "used.rows", "recent.rows"}) {
    SaveRows(*parsed, Key(TrackKind::Posn), rowsFolder + name);
  }
  // A file that is not a rows file must stay, however old it is.
  folder.Write("rows/old.notes", "not a rows file");
  age("old.rows", 31);
  age("used.rows", 31);
  age("recent.rows", 29);
  age("old.notes", 31);
  // Loading marks a file as used.
  ASSERT_TRUE(LoadRows(rowsFolder + "used.rows", parsed->source, Key(TrackKind::Posn), 2));
  RemoveStaleRows(rowsFolder);
  EXPECT_FALSE(FileExists(rowsFolder + "old.rows"));
  EXPECT_TRUE(FileExists(rowsFolder + "used.rows"));
  EXPECT_TRUE(FileExists(rowsFolder + "recent.rows"));
  EXPECT_TRUE(FileExists(rowsFolder + "old.notes"));
  // A folder that does not exist must be handled without failing the test.
  RemoveStaleRows(folder.Path() + "missing/");
}

}  // namespace
}  // namespace strandelia
