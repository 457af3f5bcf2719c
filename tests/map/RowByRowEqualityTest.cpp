// The map draws parsed, indexed rows column by column; it must paint exactly what drawing every
// row of the files in file order paints, whatever the tracks, the zoom and the "exagerate" item.
#include <gtest/gtest.h>

#include <random>

#include "base/Format.h"
#include "base/UserError.h"
#include "catalogue/TrackMenus.h"
#include "geometry/MapGeometry.h"
#include "map/MapPicture.h"
#include "map/TrackDrawer.h"
#include "support/RecordingHost.h"
#include "support/RowByRowDrawer.h"
#include "support/TestSupport.h"

namespace strandelia {
namespace {

using testing::RecordingHost;
using testing::RowByRowDrawer;
using testing::TempFolder;

// Index c - 1 holds the id of chromosome number c; UseChromosomes registers these three as 1 to 3,
// and rows written with "chrX" or a changed case test ids that may not match.
const char* const kIds[] = {"chr1", "Chr2", "c3"};

// Every value comes from the one seeded generator below, so adding, removing or reordering a call
// shifts all later draws and changes every track made after it.
class RandomTracks {
 public:
  explicit RandomTracks(uint64_t seed) : fRandom(seed) {}

  // Both bounds are inclusive, so the result lies in 0..n-1 and n must be at least 1.
  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(fRandom); }
  // Used with a size for the shuffle's index.
  size_t Below(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(fRandom); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(fRandom); }
  // Both ends are inclusive: Between(1, 3) gives 1, 2 or 3.
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(fRandom); }

  // Now and then a chromosome of eight to ten digits.
  std::vector<int32_t> Lengths() {
    // Entry 0 is 0 so entry c is chromosome c's length; in three draws out of ten the first
    // chromosome may reach a billion nucleotides.
    const int32_t first = Chance(0.3) ? Between(5000000, 1000000000) : Between(1000, 2000000);
    return {0, first, Between(1000, 300000), Between(1000, 50000)};
  }

  // A track file of the kind: rows mostly ordered by start within a chromosome (the indexed
  // path) or shuffled, with the odd unknown id, short row, inverted span and header line amid
  // the data.
  std::string Track(TrackKind kind, const std::vector<int32_t>& lengths) {
    std::vector<std::string> rows;
    // One track in five is short, 0 to 79 rows, and the rest hold 100 to 3000; each chromosome
    // gets count / 3 rows, so a count below 3 gives a file with no data rows.
    const int count = Chance(0.2) ? Below(80) : Between(100, 3000);
    const bool ordered = Chance(0.7);
    // Half the tracks have few long spans (2 %), the other half many (30 %).
    const double longRows = Chance(0.5) ? 0.02 : 0.3;
    for (int c = 1; c <= 3; ++c) {
      std::vector<std::pair<int32_t, int32_t>> spans;
      for (int i = 0; i < count / 3; ++i) {
        const int32_t length = lengths[static_cast<size_t>(c)];
        // Starts run from 50 before the first nucleotide to 500 past the chromosome's end, so rows
        // reach outside every chromosome.
        const int32_t start = Between(-50, length + 500);
        int32_t span = Chance(longRows) ? Between(0, length) : Between(0, 400);
        // A negative span makes the end smaller than the start.
        if (Chance(0.02)) span = -Between(1, 1000);
        spans.emplace_back(start, start + span);
      }
      // Sorting the pairs orders by start, then by end for equal starts.
      if (ordered) std::sort(spans.begin(), spans.end());
      for (const auto& [start, end] : spans) {
        std::string id = kIds[c - 1];
        if (Chance(0.1)) id = LowerOrUpper(id);
        if (Chance(0.03)) id = "chrX";
        std::string row = id + "\t" + std::to_string(start) + "\t" + std::to_string(end);
        // A row with only an id and a start, missing its end.
        if (Chance(0.01)) row = id + "\t" + std::to_string(start);
        rows.push_back(row + Tail(kind));
      }
    }
    // Now and then chromosomes come in many runs, as in a file sorted by anything but them.
    if (Chance(0.3)) {
      // A Fisher–Yates shuffle over all rows: each step swaps the row at i - 1 with one at 0..i-1,
      // mixing the three chromosomes into many runs.
      for (size_t i = rows.size(); i > 1; --i) std::swap(rows[i - 1], rows[Below(i)]);
    }
    // The header always leads; the rare comment or blank line is placed before a data row, never
    // first.
    std::string text = Header(kind);
    for (size_t i = 0; i < rows.size(); ++i) {
      if (Chance(0.002)) text += "# a late header line\r\n";
      if (Chance(0.002)) text += "\r\n";
      text += rows[i] + "\r\n";
    }
    return text;
  }

 private:
  std::string LowerOrUpper(std::string id) {
    // Each character is independently upper- or lower-cased.
    for (char& c : id) c = static_cast<char>(Chance(0.5) ? std::toupper(c) : std::tolower(c));
    return id;
  }

  std::string Header(TrackKind kind) {
    switch (kind) {
      case TrackKind::Posn:
        return Chance(0.8) ? "#red\r\n" : "";
      case TrackKind::Blast:
        return "#clNavy\r\n#" + std::string(Chance(0.5) ? "e-5" : "0.5") + "\r\n";
      case TrackKind::Freq:
        return "#clSilver\t0.3\tclYellow\t0.6\tred\t0.9\tnone\r\n";
      case TrackKind::Expr:
        return "# expression classes\r\n";
      case TrackKind::Graph:
        // Picks one of four graph headers, including a range narrower than the values and no
        // header at all.
        switch (Below(4)) {
          case 0:
            return "#clBlue\r\n#min\t0\tmax\t100\r\n";
          case 1:
            return "#clBlue\r\n#min\t20\tmax\t80\r\n";  // values below 20 fall below the row
          case 2:
            return "#def\r\n";
          default:
            return "";
        }
    }
    return "";
  }

  std::string Tail(TrackKind kind) {
    // A mix of aliases from the colour table set up in SetUp ("red", "none", "def"), colour
    // identifiers and numeric texts.
    static const char* const kColours[] = {"clRed",     "red",       "none", "def",
                                           "$0000FF00", "clBtnFace", "255"};
    switch (kind) {
      case TrackKind::Posn:
        return Chance(0.5) ? "\t+\tgene" : "";
      case TrackKind::Blast:
        // One row in ten has "x" in place of "1" in the fourth field; the last field is an e-value
        // from 1e-0 to 1e-11.
        return Format("\tq\t90\t%s\t0\t1e-%d", Chance(0.1) ? "x" : "1", Below(12));
      case TrackKind::Freq:
        return Format("\t0.%02d", Below(100));
      case TrackKind::Expr:
        return std::string("\t") + kColours[Below(7)];
      case TrackKind::Graph:
        // Values run from 0.0 to 109.9, so some rise above a max of 100 or 80.
        return Format("\t%d.%d", Below(110), Below(10));
    }
    return "";
  }

  std::mt19937_64 fRandom;
};

// Draws the same tracks with the reference RowByRowDrawer and with TrackDrawer into a MapPicture,
// then compares the pixels, the diagnostics and whether a UserError was thrown.
class RowByRowEquality : public ::testing::Test {
 protected:
  void SetUp() override {
    // The file must be written before it is loaded, and the colour table loaded before the
    // resolver reads it.
    folder.Write("_data/colors", "red=clRed\r\nnone=clNone\r\ndef=clDefault\r\n");
    colourTable.LoadFromFile(folder.Path() + "_data/colors");
    colours.Load(colourTable);
  }

  void UseChromosomes(const std::vector<int32_t>& lengths) {
    // Reset each round so numbers and lengths from an earlier round are not kept.
    chromosomes = ChromosomeLookup{};
    chromosomes.lengths = lengths;
    for (int n = 1; n <= 3; ++n) chromosomes.numbers.Add(kIds[n - 1], n);
  }

  // Draws the tracks both ways and compares every pixel and diagnostic entry.
  void Compare(const std::vector<std::string>& paths, const DrawGeometry& geometry, int width,
               bool widen, const std::string& trace) {
    SCOPED_TRACE(trace);
    // Both pictures share this height, set by three chromosome bands and the number of displayed
    // tracks.
    const int height = static_cast<int>(MapHeight(3, geometry.displayed));
    LineList expectedLog;
    DiagnosticLog expectedDiagnostics(expectedLog);
    RowByRowDrawer reference(host, chromosomes, colours, expectedDiagnostics);
    Bitmap expected;
    expected.SetSize(width, height);
    const testing::TrackCanvas canvas{expected,       geometry.first,     geometry.last,
                                      geometry.scale, geometry.rowHeight, geometry.displayed,
                                      widen};
    // Beige background per chromosome band, skipped when the range starts past the chromosome's
    // end or the scale is 0; the right edge is its end column clamped to -2..width.
    for (int n = 1; n <= 3 && geometry.scale != 0; ++n) {
      const int32_t length = chromosomes.lengths[static_cast<size_t>(n)];
      if (geometry.first > length) continue;
      const int64_t top = BandTop(n, geometry.displayed);
      expected.FillRect(
          0, static_cast<int>(top),
          static_cast<int>(std::min<int64_t>(
              std::max<int64_t>(XOf(length, geometry.first, geometry.scale), -2), width)),
          static_cast<int>(top + BandHeight(geometry.displayed)), kMapBeige);
    }
    // A UserError stops the remaining tracks and the separators, as it does for the drawer below,
    // and the flags must agree.
    bool expectedError = false;
    try {
      for (size_t k = 0; k < paths.size(); ++k) {
        reference.DrawTrack(*TrackKindOf(ExtensionOf(paths[k])), canvas, paths[k],
                            static_cast<int>(k), "T");
      }
      // The white separators go on after the tracks so that they cover the top two pixel rows of
      // every band.
      for (int n = 1; n <= 3; ++n) {
        const int top = static_cast<int>(BandTop(n, geometry.displayed));
        expected.FillRect(0, top, width, top + 2, kMapWhite);
      }
    } catch (const UserError&) {
      expectedError = true;
    }

    LineList log;
    DiagnosticLog diagnostics(log);
    // The drawer under test writes its diagnostics into a separate log, compared line for line
    // with the reference's.
    TrackDrawer drawer(chromosomes, colours, diagnostics);
    MapPicture picture;
    picture.SetSize(width, height);
    picture.Clear(geometry, 3);
    for (int n = 1; n <= 3; ++n) {
      const int32_t length = chromosomes.lengths[static_cast<size_t>(n)];
      if (geometry.first <= length && geometry.scale != 0) {
        picture.DrawBackground(n, XOf(length, geometry.first, geometry.scale));
      }
    }
    bool error = false;
    try {
      for (size_t k = 0; k < paths.size(); ++k) {
        // Collapsed mode keeps every row in one lane, as the reference draws it.
        drawer.DrawTrack(*TrackKindOf(ExtensionOf(paths[k])), picture, paths[k],
                         static_cast<int>(k), TrackMode::Collapsed, widen, CurrentPalette(host),
                         &host);
      }
      picture.DrawSeparators();
    } catch (const UserError&) {
      error = true;
    }
    EXPECT_EQ(error, expectedError);
    EXPECT_EQ(log.Text(), expectedLog.Text());

    Bitmap whole;
    whole.SetSize(width, height);
    // Renders the whole picture from its top left corner for the pixel comparison.
    picture.Render(0, 0, whole);
    int differing = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        // Every differing pixel is counted but only the first three are reported, to keep a
        // failure readable.
        if (whole.PixelAt(x, y) != expected.PixelAt(x, y) && ++differing <= 3) {
          ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << whole.PixelAt(x, y)
                        << ", drawn row by row " << expected.PixelAt(x, y);
        }
      }
    }
    EXPECT_EQ(differing, 0);
    // Any part of the picture renders as the same part of the whole.
    Bitmap part;
    // A strip a third of the width (at least one column) and seven rows high, from the middle of
    // the picture.
    part.SetSize(std::max(1, width / 3), 7);
    const int left = width / 2;
    const int top = height / 2 - 3;
    picture.Render(left, top, part);
    for (int y = 0; y < part.Height(); ++y) {
      for (int x = 0; x < part.Width(); ++x) {
        const Pixel want = left + x < width ? whole.PixelAt(left + x, top + y) : kMapWhite;
        // ASSERT ends the comparison at the first wrong pixel.
        ASSERT_EQ(part.PixelAt(x, y), want) << "part at (" << x << ", " << y << ")";
      }
    }
  }

  TempFolder folder;
  RecordingHost host;
  LineList colourTable;
  ColourResolver colours;
  ChromosomeLookup chromosomes;
};

TEST_F(RowByRowEquality, RandomTracksOfEveryKindAtManyZooms) {
  // A fixed seed makes every round and zoom repeat from run to run, so a failure named in the
  // trace can be rerun as it was.
  RandomTracks random(20261212);
  // Forty rounds, each with new chromosome lengths and one to three tracks, each drawn at eight
  // random zooms.
  for (int round = 0; round < 40; ++round) {
    const std::vector<int32_t> lengths = random.Lengths();
    UseChromosomes(lengths);
    const int displayed = random.Between(1, 3);
    std::vector<std::string> paths;
    for (int k = 0; k < displayed; ++k) {
      // Picks one of the first five kinds; the file name's extension later gives that kind back
      // through TrackKindOf.
      const TrackKind kind = kTrackKinds[static_cast<size_t>(random.Below(5))];
      const std::string name = Format("r%d_%d.%s", round, k, std::string(KindName(kind)).c_str());
      folder.Write(name, random.Track(kind, lengths));
      paths.push_back(folder.Path() + name);
    }
    for (int zoom = 0; zoom < 8; ++zoom) {
      const int width = random.Between(20, 300);
      const int32_t longest = *std::max_element(lengths.begin(), lengths.end());
      DrawGeometry geometry;
      // In three draws out of ten the range starts at 1; otherwise anywhere up to the longest
      // chromosome.
      geometry.first = random.Chance(0.3) ? 1 : random.Between(1, longest);
      // One range in twenty ends before it starts; the others reach up to twice the longest
      // chromosome past their first.
      geometry.last = random.Chance(0.05) ? geometry.first - random.Between(1, 5000)
                                          : geometry.first + random.Between(0, 2 * longest);
      geometry.scale = ScaleOf(geometry.first, geometry.last, width);
      geometry.displayed = displayed;
      const bool widen = random.Chance(0.4);
      Compare(paths, geometry, width, widen,
              Format("round %d zoom %d: %d..%d over %d columns%s", round, zoom, geometry.first,
                     geometry.last, width, widen ? ", exagerated" : ""));
      // The first failing zoom ends the test, so one fault does not repeat itself through every
      // later round.
      if (HasFatalFailure() || HasFailure()) return;
    }
  }
}

// Cases the random tracks rarely make, with lanes long enough to be drawn column by column.
TEST_F(RowByRowEquality, EdgesOfTheColumnByColumnDrawing) {
  // Three chromosomes of a million nucleotides, each range of these cases lying well inside chr1.
  UseChromosomes({0, 1000000, 1000000, 1000000});
  std::string filler;
  // 300 short rows far past every case's range, which ends at 34999, lengthen the track without
  // adding pixels to it.
  for (int i = 0; i < 300; ++i)
    filler += Format("chr1\t%d\t%d\r\n", 600000 + i * 10, 600005 + i * 10);
  struct Case {
    const char* name;
    std::string rows;
    int32_t first;
  };
  const Case cases[] = {
      // Truncation toward zero puts a start up to scale - 1 left of the range into column 0.
      {"starts left of the range, ends in column 0", "chr1\t100\t5100\r\nchr1\t4500\t5200\r\n",
       5000},
      {"starts columns left of the range, ends in column 0", "chr1\t100\t5100\r\n", 5000},
      {"ends exactly at the range's first nucleotide", "chr1\t4001\t5000\r\n", 5000},
      {"ends just before the range", "chr1\t4999\t4999\r\nchr1\t4001\t4999\r\n", 5000},
      {"spans the whole range", "chr1\t1\t999999\r\n", 5000},
      {"one nucleotide at the range's last", "chr1\t34999\t34999\r\n", 5000},
      {"starts past the range's last", "chr1\t35000\t36000\r\n", 5000},
      {"equal starts keep file order", "chr1\t9000\t20000\r\nchr1\t9000\t12000\r\n", 5000},
  };
  int round = 0;
  for (const Case& c : cases) {
    for (const char* header : {"#clRed\r\n", "#clBlue\r\n#min\t0\tmax\t100\r\n"}) {
      // Index 3 is 'B' in "#clBlue" and 'R' in "#clRed", so this tells the graph header from the
      // posn one.
      const bool graph = header[3] == 'B';
      const std::string name = Format("edge%d.%s", round++, graph ? "graph" : "posn");
      std::string rows = c.rows + filler;
      if (graph) {
        std::string withValues;
        // Every row ends in CRLF, so each find succeeds and the loop ends with at at the text's
        // end; "chr1\t4001\t5000\r\n" becomes "chr1\t4001\t5000\t50\r\n".
        for (size_t at = 0, next; at < rows.size(); at = next + 2) {
          next = rows.find("\r\n", at);
          withValues += rows.substr(at, next - at) + "\t50\r\n";
        }
        rows = withValues;
      }
      folder.Write(name, header + rows);
      for (bool widen : {false, true}) {
        DrawGeometry geometry;
        geometry.first = c.first;
        // Thirty thousand nucleotides over 30 columns: for a first of 5000 the range is
        // 5000..34999, which the cases at 34999 and 35000 straddle.
        geometry.last = c.first + 30 * 1000 - 1;
        geometry.scale = ScaleOf(geometry.first, geometry.last, 30);
        geometry.displayed = 1;
        Compare({folder.Path() + name}, geometry, 30, widen,
                std::string(c.name) + (graph ? " (graph)" : "") + (widen ? ", exagerated" : ""));
      }
    }
  }
}

}  // namespace
}  // namespace strandelia
