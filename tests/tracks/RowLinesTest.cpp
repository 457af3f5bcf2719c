// Whole row lines read again by their offsets, and which parses keep every row a region could
// list.
#include "tracks/RowLines.h"

#include <gtest/gtest.h>

#include "tracks/ParsedTracks.h"
#include "tracks/RowsOverlapping.h"

namespace strandelia {
namespace {

class RowLines : public testing::ParsedTracks {
 protected:
  // The lines of chr1's rows over [from, to] in file order; "(changed)" when they cannot be read.
  std::vector<std::string> LinesOver(const TrackRows& rows, const std::string& name, int64_t from,
                                     int64_t to) {
    // LinesOver asks for chr1's rows with a limit of 1000, looks up each row's file offset in its
    // block and hands the offsets to ReadRowLines.
    std::vector<uint64_t> offsets;
    for (const RowRef& ref : RowsOverlapping(rows, 1, from, to, 1000).rows) {
      offsets.push_back(rows.blocks[ref.block].OffsetOf(ref.row));
    }
    // Sorted so that the lines come back in file order; the search may find rows in another order.
    std::sort(offsets.begin(), offsets.end());
    std::vector<std::string> lines;
    // A false return replaces every line with the single marker, so the test compares one vector
    // either way.
    if (!ReadRowLines(rows, folder.Path() + name, offsets,
                      [&](std::string_view line) { lines.emplace_back(line); })) {
      return {"(changed)"};
    }
    return lines;
  }
};

TEST_F(RowLines, LinesComeWholeInFileOrderWhateverTheirLengthOrBreak) {
  const std::string name(10000, 'n');
  // Lines end in CR LF, CR alone and LF; the chr2 row is left out of the expected result because
  // only chr1 is asked for.
  std::string text = "#clRed\r\nchr1\t500\t600\t+\tlate start\r\nchr1\t100\t200\t+\t" + name +
                     "\rchr2\t100\t200\t+\tother\n";
  // Rows far apart, and a last line longer than a read, without a break.
  for (int i = 0; i < 3000; ++i) text += "chr2\t1\t2\t+\tfiller\n";
  // The \xE9 byte is not valid UTF-8, so the parse marks the track windows1252, and the expected
  // line gives that character as the UTF-8 bytes \xC3\xA9.
  text += "chr1\t150\t160\t-\tcaf\xE9" + name;
  folder.Write("t.posn", text);
  const std::shared_ptr<const TrackRows> rows = Parse("t.posn");
  EXPECT_TRUE(rows->windows1252);
  // The row at 500 comes before the row at 100 because lines follow the file, not the starts.
  EXPECT_EQ(LinesOver(*rows, "t.posn", 1, 1000),
            (std::vector<std::string>{"chr1\t500\t600\t+\tlate start", "chr1\t100\t200\t+\t" + name,
                                      "chr1\t150\t160\t-\tcaf\xC3\xA9" + name}));
  // One extra newline changes the file, so rows parsed from the old text can no longer be read
  // from it.
  folder.Write("t.posn", text + "\n");
  EXPECT_EQ(LinesOver(*rows, "t.posn", 1, 1000), std::vector<std::string>{"(changed)"});
}

// The table shows which cases clear keepsEveryRow: a colour of none, a header after rows, an id
// holding a blank, a colour error and a blast value with no threshold. A row on an unknown
// chromosome or a short row leaves it set.
TEST_F(RowLines, AParseKeepsEveryRowUnlessItLeftOneOut) {
  struct Case {
    const char* what;
    TrackKind kind;
    std::string text;
    bool keepsEveryRow;
  } cases[] = {
      {"posn", TrackKind::Posn, "#clRed\nchr1\t1\t2\nchrX\t1\t2\nchr1\t5\n", true},
      {"posn of no colour", TrackKind::Posn, "#clNone\nchr1\t1\t2\n", false},
      {"a header after the rows", TrackKind::Posn, "#clRed\nchr1\t1\t2\n#late\n", false},
      {"an unknown id with a blank", TrackKind::Posn, "#clRed\nchr1 chr2\t1\t2\n", false},
      {"a colour error", TrackKind::Expr, "chr1\t1\t2\tclRed\nchr1\t1\t2\tnot a colour\n", false},
      {"expr of no colour", TrackKind::Expr, "chr1\t1\t2\tclNone\n", false},
      {"blast filtered by its threshold", TrackKind::Blast,
       "#clRed\n# e-5\nchr1\t1\t2\tq\t1\t1\t1e-3\nchr1\t1\t2\tq\n", true},
      {"blast filtered without a threshold", TrackKind::Blast, "#clRed\nchr1\t1\t2\tq\t1\t1\t50\n",
       false},
      {"graph", TrackKind::Graph, "#clRed\n#0 10\nchr1\t1\t2\t5\nchr1\t3\t4\t10\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    folder.Write("c.track", c.text);
    EXPECT_EQ(Parse("c.track", c.kind)->keepsEveryRow, c.keepsEveryRow);
  }
}

}  // namespace
}  // namespace strandelia
