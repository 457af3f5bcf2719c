/*
 * Checks the end of a whole-chromosome range, the lookup of ids read from a chromosomes file, and
 * how such ids are drawn. The lookup is compared with Meaning, which folds each valid UTF-8 code
 * point with ICU's default case folding and keeps each invalid byte as a negative number, so two
 * ids should meet exactly when their meanings are equal. The last test draws a track on two ids
 * that differ only in an invalid byte and reads pixels from the rendered map.
 */
#include "genome/ChromosomeTable.h"

#include <gtest/gtest.h>
#include <unicode/uchar.h>

#include <random>
#include <string>
#include <vector>

#include "base/Fields.h"
#include "support/RecordingHost.h"
#include "support/TestSupport.h"
#include "viewer/Viewer.h"

namespace strandelia {
namespace {

using testing::RecordingHost;
using testing::TempFolder;
using testing::TestLocation;

// The result is the smallest multiple of 1000 above the length, so 5000 goes to 6000 and 0 goes to
// 1000.
TEST(ChromosomeTable, WholeRangeEnd) {
  EXPECT_EQ(WholeRangeEnd(4999), 5000);
  EXPECT_EQ(WholeRangeEnd(5000), 6000);
  EXPECT_EQ(WholeRangeEnd(5001), 6000);
  EXPECT_EQ(WholeRangeEnd(0), 1000);
}

// What an id means, written independently of the program: its code points folded one by one,
// and every byte that starts no valid UTF-8 sequence as itself (negative, so it meets no
// character).
std::vector<int> Meaning(const std::string& id) {
  std::vector<int> meaning;
  for (size_t i = 0; i < id.size();) {
    const auto b = static_cast<unsigned char>(id[i]);
    // The lead byte sets the length. A stray continuation byte, or a byte of 0xF5 or above, also
    // gets 4 here but is marked invalid below.
    const int length = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : 4;
    char32_t cp = length == 1 ? b : b & (0x7F >> length);
    bool valid = b < 0x80 || (b >= 0xC2 && b <= 0xF4);
    for (int k = 1; valid && k < length; ++k) {
      const size_t at = i + static_cast<size_t>(k);
      valid = at < id.size() && (static_cast<unsigned char>(id[at]) & 0xC0) == 0x80;
      if (valid) cp = (cp << 6) | (static_cast<unsigned char>(id[at]) & 0x3F);
    }
    // Rejects overlong three- and four-byte forms, code points past U+10FFFF, and surrogates.
    valid = valid && !(length == 3 && cp < 0x800) && !(length == 4 && cp < 0x10000) &&
            cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
    if (valid) {
      meaning.push_back(u_foldCase(static_cast<UChar32>(cp), U_FOLD_CASE_DEFAULT));
      i += static_cast<size_t>(length);
    } else {
      // One bad byte is consumed at a time, so "\xC3" followed by "a" gives -0xC3 and then 'a'.
      meaning.push_back(-static_cast<int>(b));
      ++i;
    }
  }
  return meaning;
}

// Random ids over a few letters in both cases, two valid two-byte characters (é, É) and bytes
// that are no UTF-8 on their own.
std::string RandomId(std::mt19937& random) {
  static const std::vector<std::string> pieces = {
      "a", "A", "b", "B", "\x81", "\x82", "\xC3", "\xA9", "\x89", "\xC3\xA9", "\xC3\x89"};
  std::string id = "c";
  const int length = std::uniform_int_distribution<int>(1, 4)(random);
  for (int i = 0; i < length; ++i)
    id += pieces[std::uniform_int_distribution<size_t>(0, pieces.size() - 1)(random)];
  return id;
}

// Flips the case of ASCII letters at random: the same id to a case-insensitive reader.
std::string Recased(std::string id, std::mt19937& random) {
  // Under the default C locale only ASCII letters pass isalpha, so multi-byte characters stay
  // whole.
  for (char& c : id) {
    if (std::isalpha(static_cast<unsigned char>(c)) && random() % 2 == 0)
      c = static_cast<char>(std::islower(static_cast<unsigned char>(c)) ? c - 32 : c + 32);
  }
  return id;
}

TEST(ChromosomeTable, IdsMeetExactlyWhenTheyAreEqualIgnoringCase) {
  std::mt19937 random(20240601);
  TempFolder folder;
  for (const bool mark : {true, false}) {
    for (int trial = 0; trial < 20; ++trial) {
      SCOPED_TRACE(::testing::Message()
                   << (mark ? "with" : "without") << " a mark, trial " << trial);
      std::string bytes = mark ? "\xEF\xBB\xBF" : "";
      // Each id's length is its line number, so the checks below show which line answers. An id
      // meaning the same as an earlier line answers with that earlier line, in both number and
      // length.
      for (int i = 1; i <= 60; ++i) bytes += RandomId(random) + "=" + std::to_string(i) + "\r\n";
      folder.Write("chromosomes", bytes);
      LineList table;
      table.LoadFromFile(folder.Path() + "chromosomes");
      const int count = PrepareChromosomeTable(table);
      ASSERT_EQ(count, 60);
      ChromosomeLookup lookup;
      BuildChromosomeLookup(table, count, lookup);
      for (int j = 1; j <= count; ++j) {
        const std::string id(NameOf(table[j]));
        int expected = 0;
        for (int i = 1; i <= count && expected == 0; ++i) {
          if (Meaning(std::string(NameOf(table[i]))) == Meaning(id)) expected = i;
        }
        // Asked with its ASCII case flipped at random, since the lookup must ignore case.
        const std::string asWritten = Recased(id, random);
        ASSERT_EQ(lookup.NumberOf(asWritten), expected) << asWritten;
        ASSERT_EQ(lookup.lengths[static_cast<size_t>(j)], expected) << id;
      }
    }
  }
}

// "\x81" and "\x82" are not UTF-8, so chr\x81 and chr\x82 are different chromosomes, while the
// track's CHR\x81 still finds chr\x81 through its ASCII letters.
TEST(ChromosomeTable, IdsThatDifferOnlyInInvalidBytesAreDrawnInTheirOwnBands) {
  TempFolder folder;
  folder.Write("_data/chromosomes",
               "\xEF\xBB\xBF"
               "chr\x81=1000\r\nchr\x82=1000\r\n");
  folder.Write("_data/colors", "");
  folder.Write("t/a.posn", "\xEF\xBB\xBF#clRed\r\nchr\x82\t1\t1000\r\nCHR\x81\t1\t500\r\n");
  RecordingHost host;
  Viewer viewer(host, TestLocation(folder.Path()));
  viewer.SetPanelClientSize(100, 700);
  viewer.Run([&] { viewer.OpenMap(); });
  viewer.Run([&] { viewer.OnStartupTimer(); });
  viewer.Tracks().Show("t\\a.posn");
  viewer.Run([&] { viewer.OnPanelResized(); });
  // No message box came up while opening the map and drawing the track.
  EXPECT_EQ(host.boxes, std::vector<std::string>{});
  constexpr Pixel kRed = PixelFromRgb(255, 0, 0);
  constexpr Pixel kBeige = PixelFromRgb(245, 245, 220);
  const MapPicture& map = viewer.Picture();
  // At 20 nt per pixel, band 1 (rows 20..39) holds chr\x81's row up to nucleotide 500, band 2
  // chr\x82's whole row.
  EXPECT_EQ(map.PixelAt(10, 30), kRed);
  // x 10 lies near nucleotide 200, inside chr\x81's row of 1..500, and x 40 lies near 800, past
  // it. At y 50, in band 2, x 40 falls within chr\x82's row of 1..1000.
  EXPECT_EQ(map.PixelAt(40, 30), kBeige);
  EXPECT_EQ(map.PixelAt(40, 50), kRed);
  viewer.Shutdown();
  EXPECT_EQ(folder.Read("_stats/error-log"), "");
}

}  // namespace
}  // namespace strandelia
