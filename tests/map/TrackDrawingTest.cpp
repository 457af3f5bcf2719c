#include <gtest/gtest.h>

#include "support/RecordingHost.h"
#include "support/TestSupport.h"

namespace strandelia {
namespace {

using testing::CrLf;
using testing::RecordingHost;
using testing::TempFolder;
using testing::TestLocation;

constexpr Pixel kWhite = PixelFromRgb(255, 255, 255);
constexpr Pixel kBeige = PixelFromRgb(245, 245, 220);
constexpr Pixel kBlack = PixelFromRgb(0, 0, 0);
constexpr Pixel kRed = PixelFromRgb(255, 0, 0);
constexpr Pixel kBlue = PixelFromRgb(0, 0, 255);
constexpr Pixel kYellow = PixelFromRgb(255, 255, 0);
constexpr Pixel kSilver = PixelFromRgb(192, 192, 192);

// A map of two chromosomes (chr1 of 999,999 nt, chr2 of 500,000) 1000 pixels wide, so the whole
// genome shows at 1000 nt per pixel; one track displayed, drawn in rows 20..39 of chr1.
class TrackDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.Write("_data/chromosomes", "chr1=999999\r\nchr2=500000\r\n");
    folder.Write("_data/colors",
                 CrLf({"red=clRed", "spaced =clRed", "clMaroon=clBlue", "gene=red"}));
  }

  void Start() {
    viewer = std::make_unique<Viewer>(host, TestLocation(folder.Path()));
    viewer->SetPanelClientSize(1000, 700);
    viewer->Run([&] { viewer->OpenMap(); });
    viewer->Run([&] { viewer->OnStartupTimer(); });
  }

  // Displays the track file given by its text and draws the map once more.
  void Show(const std::string& path, const std::string& text) {
    folder.Write("tracks/" + path, text);
    if (!viewer) Start();
    viewer->Tracks().Show("tracks\\" + path);
    viewer->Run([&] { viewer->OnPanelResized(); });
  }

  // Types a visible range into the two fields and redraws.
  void Range(int first, int last) {
    viewer->FirstNtField().SetText(std::to_string(first));
    viewer->LastNtField().SetText(std::to_string(last));
  }

  Pixel At(int x, int y = 30) const { return viewer->Map().Picture().PixelAt(x, y); }

  TempFolder folder;
  RecordingHost host;
  std::unique_ptr<Viewer> viewer;
};

TEST_F(TrackDrawing, SpansCoverStartToEndExclusiveAndAtLeastOneColumn) {
  Show("a.posn",
       CrLf({"#clRed", "chr1\t100\t100", "chr1\t3001\t6500", "chr2\t5001\t5001\t+\tname"}));
  EXPECT_EQ(viewer->Map().NtPerPixel(), 1000);
  EXPECT_EQ(At(0), kRed);
  EXPECT_EQ(At(0, 39), kRed);
  EXPECT_EQ(At(0, 21), kWhite);  // the separator covers the top two pixel rows
  EXPECT_EQ(At(0, 22), kRed);
  EXPECT_EQ(At(1), kBeige);
  // 3001..6500 gives columns 3 to 6, the end column excluded.
  for (int x : {3, 4, 5}) EXPECT_EQ(At(x), kRed);
  EXPECT_EQ(At(6), kBeige);
  EXPECT_EQ(At(5, 50), kRed);  // chr2's band
  EXPECT_EQ(At(6, 50), kBeige);
}

TEST_F(TrackDrawing, PositionsTruncateTowardZeroAndClipAtTheEdges) {
  Show("a.posn", CrLf({"# clRed #", "chr1\t100\t110"}));
  Range(1, 1000);
  EXPECT_EQ(viewer->Map().NtPerPixel(), 1);
  EXPECT_EQ(At(98), kBeige);
  for (int x : {99, 108}) EXPECT_EQ(At(x), kRed);
  EXPECT_EQ(At(109), kBeige);

  folder.Write("tracks/a.posn",
               CrLf({"#clRed", "chr1\t1000\t1000", "chr1\t1\t5000", "chr2\t1\t1500"}));
  Range(1001, 101000);
  EXPECT_EQ(viewer->Map().NtPerPixel(), 100);
  EXPECT_EQ(At(0), kRed);  // (1000 - 1001) div 100 is 0, not -1
  // 1..5000 runs from x = -10, clipped at 0, to the end column 39, which is not painted.
  EXPECT_EQ(At(38), kRed);
  EXPECT_EQ(At(39), kBeige);
  EXPECT_EQ(At(3, 50), kRed);
  EXPECT_EQ(At(4, 50), kBeige);
}

TEST_F(TrackDrawing, ExagerateWidensGeneSpansButNotFreqOrGraph) {
  Show("a.posn", CrLf({"#clRed", "chr1\t100\t100"}));
  Show("b.freq", CrLf({"#clBlue", "chr1\t100\t100\t5"}));
  viewer->Run([&] { viewer->MenuBar().Find("File")->Find("exagerate")->Click(); });
  EXPECT_TRUE(viewer->MenuBar().Find("File")->Find("exagerate")->checked);
  // Two tracks: chr1 rows are 20..39 (posn) and 40..59 (freq).
  EXPECT_EQ(At(9, 30), kRed);
  EXPECT_EQ(At(10, 30), kBeige);
  EXPECT_EQ(At(0, 50), kBlue);
  EXPECT_EQ(At(1, 50), kBeige);
}

TEST_F(TrackDrawing, BlastRowsAreDrawnUpToTheThreshold) {
  Show("h.blast", CrLf({"#clRed", "#E-10", "chr1\t1001\t1001\tq\t1\t1\t1e-10",
                        "chr1\t3001\t3001\tq\t1\t1\t2e-10", "chr1\t5001\t5001\tq\t1\t1\tnone",
                        "chr1\t7001\t7001\tq\t1\t1", "chr1\t9001\t9001\tq\t1\t1\t0\textra"}));
  EXPECT_EQ(At(1), kRed);
  EXPECT_EQ(At(3), kBeige);
  EXPECT_EQ(At(5), kBeige);  // not a number counts as 10
  EXPECT_EQ(At(7), kBeige);  // six fields
  EXPECT_EQ(At(9), kRed);
  folder.Write("tracks/h.blast", CrLf({"#clRed", "chr1\t5001\t5001\tq\t1\t1\tnone"}));
  viewer->Run([&] { viewer->OnPanelResized(); });
  EXPECT_EQ(At(5), kRed);  // without a threshold line the threshold is 10
}

TEST_F(TrackDrawing, FreqRowsTakeTheColourOfTheLastThresholdNotAboveTheirValue) {
  Show("f.freq", CrLf({"#clSilver\t0.5\tclYellow\t0.9\tclRed", "chr1\t1001\t1001\t0.4",
                       "chr1\t2001\t2001\t0.5", "chr1\t3001\t3001\t0.89", "chr1\t4001\t4001\t0.9",
                       "chr1\t5001\t5001\t5", "chr1\t6001\t6001\tn/a", "chr1\t7001\t7001"}));
  const Pixel expected[] = {kSilver, kYellow, kYellow, kRed, kRed, kRed, kRed};
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(At(i + 1), expected[i]);  // the last row's value is its end, 7001
  }
  folder.Write("tracks/f.freq",
               CrLf({"#clSilver\t0.5", "chr1\t1001\t1001\t0.7", "#", "chr1\t2001\t2001\t0.1"}));
  viewer->Run([&] { viewer->OnPanelResized(); });
  EXPECT_EQ(At(1), kWhite);  // a threshold without its colour is white
  EXPECT_EQ(At(2), kSilver);
}

TEST_F(TrackDrawing, GraphStrokesShowTheValueAboveTheRowBottom) {
  Show("g.graph", CrLf({"#clBlue", "#min\t0\tmax\t100", "chr1\t1001\t1001\t50",
                        "chr1\t3001\t3001\t150", "chr2\t5001\t5001\t-10", "chr1\t7001\t9000\t0"}));
  // chr1's row is 20..39 (bottom 40), chr2's 40..59 (bottom 60).
  EXPECT_EQ(At(1, 40 - 9), kBlue);
  EXPECT_EQ(At(1, 40 - 8), kBeige);
  EXPECT_EQ(At(3, 40 - 17), kBlack);
  EXPECT_EQ(At(5, 60 + 1), kBlue);  // below the row, in the white strip under the last band
  EXPECT_EQ(At(7, 39), kBlue);
  EXPECT_EQ(At(8, 39), kBeige);
}

TEST_F(TrackDrawing, GraphHeightsRoundHalfToEven) {
  Show("g.graph", CrLf({"#clBlue", "#MAX\t32", "chr1\t1001\t1001\t1", "chr1\t3001\t3001\t3",
                        "chr1\t5001\t5001\t0"}));
  EXPECT_EQ(At(1, 39), kBlue);  // 0.5 rounds to 0
  EXPECT_EQ(At(3, 37), kBlue);  // 1.5 rounds to 2
  EXPECT_EQ(At(3, 38), kBeige);
}

TEST_F(TrackDrawing, GraphRangeComesFromTheDataWithoutAHeaderAndKeepsValuesInTheRow) {
  Show("g.graph",
       CrLf({"#clBlue", "chr1\t1001\t1001\t5", "chr1\t3001\t3001\t10", "chr1\t5001\t5001\t7.5"}));
  EXPECT_EQ(At(1, 39), kBlue);       // the minimum sits on the lowest pixel row
  EXPECT_EQ(At(3, 39 - 16), kBlue);  // the maximum on the row's top + 3
  EXPECT_EQ(At(5, 39 - 8), kBlue);
}

TEST_F(TrackDrawing, ExprRowsCarryTheirOwnColour) {
  Show("e.expr", CrLf({"#ignored", "chr1\t1001\t1001\tx\tclBlue", "chr1\t3001\t3001\tRED",
                       "chr1\t100\t200"}));
  EXPECT_EQ(At(1), kBlue);
  EXPECT_EQ(At(3), kRed);
  EXPECT_EQ(At(0), PixelFromRgb(200, 0, 0));  // three fields: the end is the colour value 200
}

TEST_F(TrackDrawing, ColourTextsResolveThroughAliasesIdentifiersAndNumbers) {
  struct Case {
    const char* header;
    Pixel expected;
  } cases[] = {
      {"#red", kRed},
      {"#gene", kBlack},    // an alias is replaced once: "red" is no colour
      {"#spaced", kBlack},  // "spaced " ends in a blank and does not match
      {"#clMaroon", kBlue},
      {"#255", kRed},
      {"#$00FF0000", kBlue},
      {"#clBtnFace", PixelFromRgb(240, 240, 240)},
      {"#clwindowtext", kBlack},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    host.boxes.clear();
    folder.Write("tracks/c.posn", CrLf({c.header, "chr1\t1001\t1001"}));
    viewer->Tracks().Clear();
    viewer->Tracks().Show("tracks\\c.posn");
    viewer->Run([&] { viewer->OnPanelResized(); });
    if (c.header == std::string("#gene") || c.header == std::string("#spaced")) {
      ASSERT_EQ(host.boxes.size(), 1u);
      const std::string text = c.header == std::string("#gene") ? "red" : "spaced";
      EXPECT_EQ(host.boxes[0],
                "box error Strandelia: ''" + text + "'' is not a valid integer value.");
    } else {
      EXPECT_TRUE(host.boxes.empty());
      EXPECT_EQ(At(1), c.expected);
    }
  }
}

TEST_F(TrackDrawing, AColourErrorEndsTheRedrawAndKeepsThePictureOnScreen) {
  Show("a.posn", CrLf({"#clRed", "chr1\t1001\t1001"}));
  const MapPicture before = viewer->Picture();
  host.boxes.clear();
  Show("b.expr", CrLf({"chr1\t2001\t2001\tclBlue", "a stray line", "chr1\t3001\t3001\tclBlue"}));
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0], "box error Strandelia: ''a stray line'' is not a valid integer value.");
  // Rows before the error are in the bitmap, nothing after it, and no separators.
  EXPECT_EQ(At(2, 50), kBlue);
  EXPECT_EQ(At(3, 50), kBeige);
  EXPECT_EQ(At(10, 20), kBeige);
  EXPECT_EQ(viewer->Picture().Height(), before.Height());
  EXPECT_EQ(viewer->Picture().PixelAt(1, 30), kRed);
  EXPECT_EQ(viewer->Picture().PixelAt(2, 50), kBeige);
}

TEST_F(TrackDrawing, AMissingFileIsReportedAtEveryRedraw) {
  Start();
  viewer->Tracks().Show("tracks\\gone.posn");
  viewer->Run([&] { viewer->OnPanelResized(); });
  viewer->Run([&] { viewer->OnPanelResized(); });
  const std::string box =
      "box none Strandelia: File not found: \"" + folder.Path() + "tracks/gone.posn\"";
  EXPECT_EQ(host.boxes, (std::vector<std::string>{box, box}));
  EXPECT_EQ(viewer->Picture().Height(), (2 + 2) * 20);
}

TEST_F(TrackDrawing, AnExtensionInCapitalsIsFound) {
  folder.Write("tracks/x.POSN", CrLf({"#clRed", "chr1\t1001\t1001"}));
  Start();
  viewer->Tracks().Show("tracks\\x.posn");
  viewer->Run([&] { viewer->OnPanelResized(); });
  EXPECT_TRUE(host.boxes.empty());
  EXPECT_EQ(At(1), kRed);
}

TEST_F(TrackDrawing, RowsOfUnknownChromosomesGoToTheErrorLogAtEveryRedraw) {
  const std::string row = "chrX\t1\t2\tname";
  Show("a.posn", CrLf({"#clRed", row.c_str(), "ab", "chr1\t5\t6"}));
  viewer->Run([&] { viewer->OnPanelResized(); });
  Show("g.graph", CrLf({"chrY\t1\t2\t5"}));
  // A range narrower than the map is drawn at base level, and its rows read again.
  Range(1, 10);
  viewer->Shutdown();
  const std::string gene =
      "DrawGene: This chromosome is not drawn: chrom id unrecognised:\r\n" + row + "\r\n\r\n";
  const std::string graph =
      "DrawGraph: This chromosome is not drawn: chrom id unrecognised:\r\nchrY\t1\t2\t5\r\n\r\n";
  EXPECT_EQ(folder.Read("_stats/error-log"), gene + gene + gene + graph + gene + graph);
}

TEST(DiagnosticLog, KeepsAtMostTheCapAndSaysHowManyWereLeftOut) {
  TempFolder folder;
  LineList buffer;
  DiagnosticLog log(buffer);
  for (int i = 0; i < DiagnosticLog::kMaxEntries + 2; ++i)
    log.Append("message", "row " + std::to_string(i));
  EXPECT_EQ(buffer.Count(), DiagnosticLog::kMaxEntries * 3);
  log.Save(folder.Path() + "error-log");
  const std::string text = folder.Read("error-log");
  EXPECT_NE(text.find("row 99999\r\n"), std::string::npos);
  EXPECT_EQ(text.find("row 100000\r\n"), std::string::npos);
  const std::string ending =
      "\r\n2 further diagnostic entries were left out: the log keeps the first 100000.\r\n";
  EXPECT_EQ(text.substr(text.size() - ending.size()), ending);
}

}  // namespace
}  // namespace strandelia
