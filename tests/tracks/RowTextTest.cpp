// Rows are found by position and read again at their offsets, and only from the file they were
// read from.
#include "tracks/RowText.h"

#include <gtest/gtest.h>

#include "tracks/ParsedTracks.h"
#include "tracks/RowsOverlapping.h"
#include "tracks/TrackRowsBuilder.h"

namespace strandelia {
namespace {

class RowText : public testing::ParsedTracks {
 protected:
  // The texts of chr1's rows over [from, to].
  std::vector<std::string> LinesOver(const std::string& name, int64_t from, int64_t to) {
    // Each call parses the file again, reads every found row through a RowTextReader with a limit
    // of 10, and writes "(none)" for a row the reader cannot give.
    const std::shared_ptr<const TrackRows> rows = Parse(name);
    RowTextReader reader(*rows, folder.Path() + name);
    std::vector<std::string> lines;
    for (const RowRef& ref : RowsOverlapping(*rows, 1, from, to, 10).rows) {
      lines.push_back(reader.Line(ref).value_or("(none)"));
    }
    return lines;
  }
};

TEST_F(RowText, AnOrderedLaneIsSearchedThroughItsEndsLongRowsIncluded) {
  std::string text = "#clRed\n";
  // One long row first, then a thousand short ones: the pyramid must still find the long one.
  text += "chr1\t1\t90000\t+\tlong\n";
  for (int i = 0; i < 1000; ++i) {
    // Row i spans 100+50i to 110+50i. For 205..260, r2 (200..210) and r3 (250..260) overlap, while
    // r1 ends at 160 and r4 starts at 300.
    text += "chr1\t" + std::to_string(100 + 50 * i) + "\t" + std::to_string(110 + 50 * i) +
            "\t+\tr" + std::to_string(i) + "\n";
  }
  folder.Write("o.posn", text);
  EXPECT_EQ(LinesOver("o.posn", 205, 260), (std::vector<std::string>{
                                               "chr1\t1\t90000\t+\tlong",
                                               "chr1\t200\t210\t+\tr2",
                                               "chr1\t250\t260\t+\tr3",
                                           }));
  // 95000 lies past the long row's end of 90000 and past r999, which ends at 50060, so nothing is
  // found.
  EXPECT_EQ(LinesOver("o.posn", 95000, 96000), std::vector<std::string>{});
}

TEST_F(RowText, AChangedFileOrOneDecodedWholeIsNotReadAgain) {
  folder.Write("t.posn", "#clRed\nchr1\t100\t200\t+\tfirst\n");
  const std::shared_ptr<const TrackRows> rows = Parse("t.posn");
  // The rewrite after the parse changes the file's bytes, and the reader must refuse them instead
  // of giving the new text.
  folder.Write("t.posn", "#clRed\nchr1\t100\t200\t+\tsecond, longer\n");
  RowTextReader reader(*rows, folder.Path() + "t.posn");
  EXPECT_EQ(reader.Line(RowRef{0, 0}), std::nullopt);

  // UTF-16 with its byte-order mark.
  std::string utf16 = "\xFF\xFE";
  // Each ASCII character followed by a zero byte, after the FF FE mark, gives little-endian
  // UTF-16. The row is found, but its line cannot be read again.
  for (char c : std::string("#clRed\nchr1\t100\t200\t+\tu\n")) utf16 += std::string{c, '\0'};
  folder.Write("w.posn", utf16);
  EXPECT_EQ(LinesOver("w.posn", 150, 150), std::vector<std::string>{"(none)"});
}

TEST_F(RowText, ALongRowIsCutOnACharacterBoundary) {
  const std::string name(RowTextReader::kLongestRow, 'a');
  // The two-byte é comes before kLongestRow letters, so the line runs past the limit and must be
  // cut without splitting a character.
  folder.Write("l.posn", "#clRed\nchr1\t100\t200\t+\t\xC3\xA9" + name + "\n");
  const std::vector<std::string> lines = LinesOver("l.posn", 150, 150);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_LE(lines[0].size(), RowTextReader::kLongestRow);
  // The 15 bytes up to the strand's TAB, the 2 bytes of é and 3 letters make 20 bytes, showing
  // that é survives whole.
  EXPECT_EQ(lines[0].substr(0, 20),
            "chr1\t100\t200\t+\t\xC3\xA9"
            "aaa");
}

TEST(RowOffsets, OffsetsPast4GbSurviveRegrouping) {
  TrackRowsBuilder builder(TrackKind::Posn, 2, 16, 0);
  // far is 5·2^32 + 7, so this offset and far+100 need more than 32 bits.
  const uint64_t far = (uint64_t{5} << 32) + 7;
  builder.AddSpan(1, 10, 20, kColorBlack, 3);
  // The chr2 row added between the two chr1 rows means the builder must regroup rows by
  // chromosome, and their offsets must move with them.
  builder.AddSpan(2, 10, 20, kColorBlack, far);
  builder.AddSpan(1, 30, 40, kColorBlack, far + 100);
  const std::shared_ptr<TrackRows> rows = builder.Finish();
  const OverlappingRows chr1 = RowsOverlapping(*rows, 1, 1, 100, 10);
  ASSERT_EQ(chr1.rows.size(), 2u);
  EXPECT_EQ(rows->blocks[chr1.rows[0].block].OffsetOf(chr1.rows[0].row), 3u);
  EXPECT_EQ(rows->blocks[chr1.rows[1].block].OffsetOf(chr1.rows[1].row), far + 100);
  const OverlappingRows chr2 = RowsOverlapping(*rows, 2, 1, 100, 10);
  ASSERT_EQ(chr2.rows.size(), 1u);
  EXPECT_EQ(rows->blocks[chr2.rows[0].block].OffsetOf(chr2.rows[0].row), far);
}

}  // namespace
}  // namespace strandelia
