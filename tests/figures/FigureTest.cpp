// A figure carries the map with its names and ruler as text (SVG, PDF) or pixels (PNG), read back
// here as a reader of each format would, and leaves the map on screen as it was.
#include <cairo.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "figures/Figure.h"
#include "figures/Ruler.h"
#include "geometry/MapGeometry.h"
#include "support/BatchScript.h"
#include "support/RecordingHost.h"
#include "viewer/Viewer.h"

namespace strandelia::testing {
namespace {

// One <text> element's y attribute and content. y splits the ruler labels above the map from the
// names below it.
struct SvgText {
  double y;
  std::string text;
};

// Walks the siblings and recurses into each one's children, so texts come out in document order.
void CollectTexts(xmlNode* node, std::vector<SvgText>& texts) {
  for (; node != nullptr; node = node->next) {
    if (node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, BAD_CAST "text") == 0) {
      xmlChar* y = xmlGetProp(node, BAD_CAST "y");
      // xmlNodeGetContent joins all the text under the element. Both strings libxml returns are
      // copied into SvgText and then freed.
      xmlChar* content = xmlNodeGetContent(node);
      texts.push_back(
          {std::stod(reinterpret_cast<const char*>(y)), reinterpret_cast<const char*>(content)});
      xmlFree(y);
      xmlFree(content);
    }
    CollectTexts(node->children, texts);
  }
}

// The <text> elements of an SVG file, in document order; fails the test when it is not XML.
std::vector<SvgText> SvgTexts(const std::string& path) {
  // XML_PARSE_NONET stops the parser from fetching anything over the network, and the unique_ptr
  // frees the document on every return.
  std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> document(
      xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET), xmlFreeDoc);
  // EXPECT rather than ASSERT, so a file that fails to parse gives an empty list and the calling
  // test goes on and fails its own checks.
  EXPECT_NE(document, nullptr) << path << " is not well-formed XML";
  std::vector<SvgText> texts;
  if (document) CollectTexts(xmlDocGetRootElement(document.get()), texts);
  return texts;
}

std::string PdfText(const std::string& path) {
  const std::string command = "pdftotext -q '" + path + "' -";
  // Reads pdftotext's standard output through a pipe. If popen fails, the pipe is null, the text
  // stays empty and the callers' find checks fail.
  std::unique_ptr<FILE, decltype(&pclose)> pipe(popen(command.c_str(), "r"), pclose);
  std::string text;
  char buffer[4096];
  for (size_t got; pipe && (got = fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) {
    text.append(buffer, got);
  }
  return text;
}

// The labels of a ruler over [first, last] with ticks at every multiple of step.
std::vector<std::string> LabelsOfStep(int32_t first, int32_t last, int64_t step) {
  std::vector<std::string> labels;
  // Starts at the first multiple of step at or after first. For first 1 and step 200,000, (1 +
  // 199,999) / 200,000 * 200,000 = 200,000, followed by 400,000, 600,000 and 800,000 up to last
  // 814,000.
  for (int64_t p = (first + step - 1) / step * step; p <= last; p += step) {
    labels.push_back(RulerLabel(p, step));
  }
  return labels;
}

// Writes a genome of two chromosomes and two tracks: genes, with one feature on each chromosome,
// and ARS, with one feature on chrI. These go into the folder the ScriptedMap scripts run in.
class Figure : public ScriptedMap {
 protected:
  void SetUp() override {
    WriteGenome("chrI=230218\r\nchrII=813184\r\n");
    folder.Write("genes/genes.posn",
                 "#clNavy\r\n#\r\nchrI\t1000\t5000\tYAL001C\r\n"
                 "chrII\t20000\t90000\tYBL001W\r\n");
    folder.Write("bed/ARS.posn", "#clRed\r\n#\r\nchrI\t7000\t7500\tARS102\r\n");
  }
  std::string Path(const std::string& name) const { return folder.Path() + name; }
  // What the figures of the whole map with both tracks are of.
  static MapSubject WholeMapSubject() {
    // Describes the map the figures are drawn from: ids beginning with an empty entry and then
    // both chromosomes, both captions, and a range 1 to 814,000 that covers chrII's 813,184 bases.
    MapSubject subject;
    subject.ids = {"", "chrI", "chrII"};
    subject.captions = {"genes", "ARS"};
    subject.first = 1;
    subject.last = 814000;
    subject.rowHeight = kRowHeight;
    return subject;
  }
  // Shows both tracks, writes the figures, and checks the map on screen stayed as it was.
  void WriteFigures(const std::string& figures) {
    // Snapshots before and after bracket the figure commands, and an empty output means no command
    // reported anything.
    EXPECT_EQ(Run("choose genes>genes\nchoose bed>ARS\nsnapshot " + Path("before.bmp") + "\n" +
                  figures + "snapshot " + Path("after.bmp") + "\n"),
              "");
    // Byte-equal bitmaps show that writing figures leaves the screen's picture as it was.
    // Comparing with == in EXPECT_TRUE keeps two whole bitmaps out of a failure message.
    EXPECT_TRUE(folder.Read("before.bmp") == folder.Read("after.bmp"));
  }
};

TEST_F(Figure, SvgAndPdfCarryTheNamesAndARulerOfTheRangeAsText) {
  WriteFigures("figure " + Path("map.svg") + "\nfigure " + Path("map.pdf") + "\n");
  const std::vector<SvgText> texts = SvgTexts(Path("map.svg"));
  std::vector<std::string> names;
  std::vector<std::string> ruler;
  const double mapTop = 20;  // below the ruler of a 9-point font
  // Texts above y 20 are ruler labels and the rest are names. Names come chromosome by chromosome:
  // the id first, then each track's caption.
  for (const SvgText& t : texts) (t.y < mapTop ? ruler : names).push_back(t.text);
  EXPECT_EQ(names, (std::vector<std::string>{"chrI", "genes", "ARS", "chrII", "genes", "ARS"}));
  // The whole range, 1 to 814,000, at a round step.
  bool matched = false;
  // Tries steps of 1, 2 and 5 times each power of ten up to 5,000,000. The ruler is accepted if it
  // equals the labels of any such step over 1 to 814,000.
  for (int64_t step = 1; step <= 1000000 && !matched; step *= 10) {
    for (int64_t multiple : {1, 2, 5}) {
      matched = matched || ruler == LabelsOfStep(1, 814000, step * multiple);
    }
  }
  EXPECT_TRUE(matched) << ::testing::PrintToString(ruler);
  // Steps of 1,000,000 and more produce no labels over this range, so this check keeps an empty
  // ruler from passing as a match.
  EXPECT_GE(ruler.size(), 3u);

  // Shapes and text, never a picture of the map.
  EXPECT_EQ(folder.Read("map.svg").find("<image"), std::string::npos);
  EXPECT_EQ(folder.Read("map.pdf").find("/Image"), std::string::npos);

  // Every name and label read from the SVG must also be extractable from the PDF, which shows the
  // PDF holds them as text.
  const std::string pdf = PdfText(Path("map.pdf"));
  for (const std::string& word : names) EXPECT_NE(pdf.find(word), std::string::npos) << word;
  for (const std::string& label : ruler) EXPECT_NE(pdf.find(label), std::string::npos) << label;
}

// Every name below the ruler must appear whole, both with short captions and on a 150-pixel map
// where genes and repeats are long beside the map.
TEST_F(Figure, NamesThatNeedNoMoreThanAThirdOfTheFigureAreNeverCut) {
  // Replaces the fixture's genome with three chromosomes. Each track marks only chrA, yet its
  // caption is listed under every chromosome.
  WriteGenome("chrA=50000\r\nchrB=40000\r\nchrC=30000\r\n");
  for (const char* track : {"a", "b", "genes", "repeats"}) {
    folder.Write(std::string("marks/") + track + ".posn", "#clNavy\r\n#\r\nchrA\t1000\t5000\r\n");
  }
  struct Case {
    const char* name;
    std::string script;
    std::vector<std::string> names;
  } cases[] = {
      {"captions shorter than the ids",
       "choose marks>a\nchoose marks>b\n",
       {"chrA", "a", "b", "chrB", "a", "b", "chrC", "a", "b"}},
      {"a map 150 pixels wide",
       "resize 150 700\nchoose marks>genes\nchoose marks>repeats\n",
       {"chrA", "genes", "repeats", "chrB", "genes", "repeats", "chrC", "genes", "repeats"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Run(c.script + "figure " + Path("names.svg") + "\n"), "");
    std::vector<std::string> names;
    for (const SvgText& t : SvgTexts(Path("names.svg"))) {
      if (t.y > 20) names.push_back(t.text);  // below the ruler
    }
    EXPECT_EQ(names, c.names);
  }
}

TEST_F(Figure, NamesWithCharactersNoFigureMayHoldAreWrittenInEveryFormat) {
  // U+FFFF and U+FDD0 in a track's name: XML forbids the first, cairo refuses both.
  folder.Write("odd/A\xEF\xBF\xBF\xEF\xB7\x90.posn", "#clBlue\r\n#\r\nchrI\t1000\t90000\r\n");
  // Choosing the oddly named track and writing all three formats must succeed with no output.
  EXPECT_EQ(Run("choose odd>A\xEF\xBF\xBF\xEF\xB7\x90\nfigure " + Path("odd.svg") + "\nfigure " +
                Path("odd.pdf") + "\nfigure " + Path("odd.png") + "\n"),
            "");
  std::vector<std::string> words;
  for (const SvgText& t : SvgTexts(Path("odd.svg"))) words.push_back(t.text);
  // Each of the two characters becomes U+FFFD, so the name reads back as A followed by two
  // replacement characters.
  EXPECT_NE(std::find(words.begin(), words.end(), "A\uFFFD\uFFFD"), words.end())
      << ::testing::PrintToString(words);
  const std::string pdf = PdfText(Path("odd.pdf"));
  EXPECT_NE(pdf.find("A\uFFFD\uFFFD"), std::string::npos) << pdf;
  // A PNG holds no text to read back, so its existence shows that writing it did not fail.
  EXPECT_TRUE(folder.Exists("odd.png"));
}

// The figure goes through the link to its target, so the link stays a link; the FIFO is refused;
// and the leftover temporary beside the target is removed.
TEST_F(Figure, AFigureIsWrittenThroughALinkNeverOverAFifoAndClearsWhatAKilledWriteLeft) {
  TempFolder elsewhere;
  // Named like the temporary a figure write leaves beside its target, in the folder the link
  // points into.
  elsewhere.Write(".old.svg.strandelia-tmp-a1B2c3", "what a killed figure write left");
  ASSERT_EQ(::symlink((elsewhere.Path() + "real.svg").c_str(), Path("linked.svg").c_str()), 0);
  ASSERT_EQ(::mkfifo(Path("fifo.svg").c_str(), 0600), 0);
  // Only the FIFO's refusal shows up in the output; the write through the link adds nothing.
  EXPECT_EQ(Run("figure " + Path("linked.svg") + "\nfigure " + Path("fifo.svg") + "\n"),
            "box error Strandelia: Cannot create file \"" + Path("fifo.svg") +
                "\". not a regular file.\n");
  EXPECT_TRUE(std::filesystem::is_symlink(Path("linked.svg")));
  EXPECT_EQ(SvgTexts(Path("linked.svg")).empty(), false);
  EXPECT_FALSE(elsewhere.Exists(".old.svg.strandelia-tmp-a1B2c3"));
  EXPECT_TRUE(elsewhere.Exists("real.svg"));
}

// Two named features on chrI, zoomed to 1-20000 so both are shown. Each name must appear exactly
// once in the SVG and be found in the PDF's text.
TEST_F(Figure, FeaturesAreNamedBesideThemWhereTheyAreFew) {
  folder.Write("genes/named.posn",
               "#clNavy\r\n# chromosome\tstart\tend\tstrand\tname\r\n"
               "chrI\t1000\t5000\t-\tYAL001C\r\nchrI\t9000\t9400\t+\tYAL002W\r\n");
  EXPECT_EQ(Run("choose genes>named\nzoom 1 20000\nfigure " + Path("genes.svg") + "\nfigure " +
                Path("genes.pdf") + "\n"),
            "");
  std::vector<std::string> texts;
  for (const SvgText& t : SvgTexts(Path("genes.svg"))) texts.push_back(t.text);
  for (const char* name : {"YAL001C", "YAL002W"}) {
    EXPECT_EQ(std::count(texts.begin(), texts.end(), name), 1) << name;
    EXPECT_NE(PdfText(Path("genes.pdf")).find(name), std::string::npos) << name;
  }
}

TEST_F(Figure, APngHasItsWidthAndResolutionAndTheNamesAsPixelsInTheMargin) {
  // The figure is 2000 pixels wide. Its height and row positions must match LayOutFigure for the
  // same subject, and the margin must hold dark name pixels on each chromosome's rows.
  WriteFigures("figure " + Path("map.png") + " 2000\n");
  const std::string bytes = folder.Read("map.png");
  // pHYs: 11,811 dots a metre each way is 300 dpi.
  EXPECT_NE(bytes.find(std::string("pHYs\0\0\x2e\x23\0\0\x2e\x23\x01", 13)), std::string::npos);
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> png(
      cairo_image_surface_create_from_png(Path("map.png").c_str()), cairo_surface_destroy);
  ASSERT_EQ(cairo_surface_status(png.get()), CAIRO_STATUS_SUCCESS);
  ASSERT_EQ(cairo_image_surface_get_width(png.get()), 2000);

  const MapSubject subject = WholeMapSubject();
  // Lays out the PNG as the figure command would, so layout's height, margin and tops can be used
  // to find places in the image read back.
  const FigureLayout layout = LayOutFigure(subject, FigureFormat::Png, {2000, 300}, 1000);
  ASSERT_EQ(cairo_image_surface_get_height(png.get()), static_cast<int>(layout.height));
  const unsigned char* data = cairo_image_surface_get_data(png.get());
  const int stride = cairo_image_surface_get_stride(png.get());
  // True when any pixel in the box has red, green and blue all below 128. The box's edges are
  // truncated to whole pixels.
  const auto darkIn = [&](double left, double right, double top, double bottom) {
    for (int y = static_cast<int>(top); y < static_cast<int>(bottom); ++y) {
      for (int x = static_cast<int>(left); x < static_cast<int>(right); ++x) {
        const unsigned char* pixel = data + y * stride + x * 4;  // B, G, R, A
        if (pixel[0] < 128 && pixel[1] < 128 && pixel[2] < 128) return true;
      }
    }
    return false;
  };
  // n runs over the two chromosomes and k over the two track rows. RowTop's result is scaled to
  // figure units by unitsPerRow and moved down by mapTop.
  for (int n = 1; n <= 2; ++n) {
    for (int k = 0; k < 2; ++k) {
      const double top =
          layout.mapTop + static_cast<double>(RowTop(n, k, 2, kRowHeight)) * layout.unitsPerRow;
      EXPECT_TRUE(darkIn(0, layout.margin, top, top + kRowHeight * layout.unitsPerRow))
          << "band " << n << ", row " << k;
    }
  }
  // The ruler band holds dark labels right of the margin, but the margin beside the ruler stays
  // light.
  EXPECT_TRUE(darkIn(layout.margin, layout.width, layout.rulerTop, layout.mapTop));  // labels
  EXPECT_FALSE(darkIn(0, layout.margin, layout.rulerTop, layout.mapTop));
}

TEST_F(Figure, APdfRendersAsTheMapOnScreen) {
  // The PDF is rendered at 72 dpi and compared, pixel by pixel, with a snapshot of the screen
  // taken after it was written.
  WriteFigures("figure " + Path("map.pdf") + "\nsnapshot " + Path("shown.bmp") + "\n");
  // At 72 dpi a point is a pixel, and a figure of the map as shown has a column for each.
  const std::string command =
      "pdftoppm -q -r 72 -png -singlefile '" + Path("map.pdf") + "' '" + Path("rendered") + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> png(
      cairo_image_surface_create_from_png(Path("rendered.png").c_str()), cairo_surface_destroy);
  ASSERT_EQ(cairo_surface_status(png.get()), CAIRO_STATUS_SUCCESS);
  const BmpImage shown = ReadBmp(Path("shown.bmp"));

  const MapSubject subject = WholeMapSubject();
  // Laid out at the shown width, the PDF must give one column per screen pixel and one unit per
  // column, so a rendered x past the margin lines up with the same shown x.
  const FigureLayout layout = LayOutFigure(subject, FigureFormat::Pdf, {}, shown.width);
  ASSERT_EQ(layout.columns, shown.width);
  ASSERT_EQ(layout.unitsPerColumn, 1);
  const unsigned char* data = cairo_image_surface_get_data(png.get());
  const int stride = cairo_image_surface_get_stride(png.get());
  // Reads the rendered pixel at map position (x, y), shifted by mapTop and margin, each truncated
  // to an int.
  const auto rendered = [&](int x, int y) {
    const unsigned char* pixel = data + (static_cast<int>(layout.mapTop) + y) * stride +
                                 (static_cast<int>(layout.margin) + x) * 4;
    return static_cast<unsigned>(pixel[2] << 16 | pixel[1] << 8 | pixel[0]);
  };
  // Colours are near when each of red, green and blue differs by at most 64. For example, 0x80FF00
  // and 0x40C000 differ by 64, 63 and 0, so they count as near.
  const auto near = [](unsigned a, unsigned b) {
    for (int shift : {0, 8, 16}) {
      if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) >
          64) {
        return false;
      }
    }
    return true;
  };
  // Edges fall between device pixels where the margin's width is fractional: the insides match.
  int alike = 0;
  int tracks = 0;
  int tracksAlike = 0;
  // The map height is MapHeight(2, 2) less one pixel row. The last column is skipped because each
  // step also reads x + 1.
  const int height = static_cast<int>(MapHeight(2, 2)) - 1;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x + 1 < shown.width; ++x) {
      const bool same = near(rendered(x, y), shown.Pixel(x, y));
      alike += same;
      // A track pixel is neither the band colour nor white, and its left and right neighbours
      // share its colour. Feature edges, which may straddle device pixels, are left out; x > 0 is
      // tested before x - 1 is read.
      const bool track = shown.Pixel(x, y) != 0xF5F5DCu && shown.Pixel(x, y) != 0xFFFFFFu &&
                         shown.Pixel(x + 1, y) == shown.Pixel(x, y) && x > 0 &&
                         shown.Pixel(x - 1, y) == shown.Pixel(x, y);
      tracks += track;
      tracksAlike += track && same;
    }
  }
  EXPECT_GT(tracks, 0);
  // Every inner track pixel must match, while only 98% of all compared pixels must. The product is
  // taken before dividing by 100.
  EXPECT_EQ(tracksAlike, tracks) << "inside the tracks' features";
  EXPECT_GE(alike, (shown.width - 1) * height * 98 / 100);
}

// Each bad name or width shows its own error box, and neither map.png nor map.svg is written.
TEST_F(Figure, NamesAndSizesThatCannotMakeAFigureSayWhy) {
  struct Case {
    std::string command;
    std::string message;
  } cases[] = {
      {"figure " + Path("map.txt"),
       "The figure \"" + Path("map.txt") + "\" needs a name ending in .png, .svg or .pdf."},
      {"figure " + Path("map.png") + " 200000", "The figure's width must be from 1 to 100000."},
      {"figure " + Path("map.png") + " 40000",
       "The figure would be 40000 x 435 pixels; a PNG can be at most 32767 pixels on a side. "
       "Choose SVG or PDF, or a smaller width."},
      {"figure " + Path("map.svg") + " 20",
       "The figure is too narrow: 20 is less than its names need."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    EXPECT_EQ(Run(c.command + "\n"), "box error Strandelia: " + c.message + "\n");
  }
  EXPECT_FALSE(folder.Exists("map.png"));
  EXPECT_FALSE(folder.Exists("map.svg"));
}

// The first ask is cancelled and offers figure.pdf in the folder, the map as shown, at 300 dpi.
// After an answer is given, the next ask starts from that answer.
TEST_F(Figure, TheFileMenuAsksForTheFigureAndRemembersTheAnswer) {
  RecordingHost host;
  Viewer viewer(host, TestLocation(folder.Path()));
  viewer.Start();
  viewer.SetPanelClientSize(800, 600);
  viewer.Run([&] { viewer.OnStartupTimer(); });
  MenuItem* exportItem = viewer.MenuBar().Find("File")->Find("Export Figure...");
  ASSERT_NE(exportItem, nullptr);

  viewer.Run([&] { exportItem->Click(); });  // cancelled
  ASSERT_EQ(host.figureAsks.size(), 1u);
  EXPECT_EQ(host.figureAsks[0].path, folder.Path() + "figure.pdf");
  EXPECT_FALSE(host.figureAsks[0].wholeGenome);
  EXPECT_EQ(host.figureAsks[0].dpi, 300);

  // The fields are, in order, the path, whole genome, width and dpi, as the third ask reads them
  // back.
  host.figureAnswer = FigureRequest{Path("genome.svg"), true, 500, 150};
  viewer.Run([&] { exportItem->Click(); });
  EXPECT_EQ(host.boxes, std::vector<std::string>{});
  ASSERT_TRUE(folder.Exists("genome.svg"));
  // The SVG's width attribute is the requested width, in points.
  EXPECT_NE(folder.Read("genome.svg").find("width=\"500pt\""), std::string::npos);
  EXPECT_EQ(host.written, std::vector<std::string>{Path("genome.svg")});
  viewer.Run([&] { exportItem->Click(); });
  // The third ask follows the answered second click, and it repeats that answer.
  ASSERT_EQ(host.figureAsks.size(), 3u);
  EXPECT_EQ(host.figureAsks[2].path, Path("genome.svg"));
  EXPECT_TRUE(host.figureAsks[2].wholeGenome);
  EXPECT_EQ(host.figureAsks[2].width, 500);
  EXPECT_EQ(host.figureAsks[2].dpi, 150);
}

// Names start shown and a menu click hides them. Once the first viewer is gone, the host's
// settings hold hidden and a new viewer starts with names hidden.
TEST_F(Figure, TheNamesBesideTheMapAreShownUntilHiddenAndTheChoiceIsKept) {
  RecordingHost host;
  {
    Viewer viewer(host, TestLocation(folder.Path()));
    EXPECT_TRUE(viewer.NamesShown());
    MenuItem* names = viewer.MenuBar().Find("View")->Find("Names Beside the Map");
    ASSERT_NE(names, nullptr);
    viewer.Run([&] { names->Click(); });
    EXPECT_FALSE(viewer.NamesShown());
  }
  EXPECT_EQ(host.settings["namesBesideTheMap"], "hidden");
  Viewer next(host, TestLocation(folder.Path()));
  EXPECT_FALSE(next.NamesShown());
}

TEST_F(Figure, BeforeTheFirstDrawingNothingIsWritten) {
  // RunScript in a fresh folder runs figure before anything is drawn, so it reports that and
  // writes no file.
  const ScriptResult result = RunScript(folder.Path(), "figure " + Path("map.svg") + "\n");
  EXPECT_EQ(result.out, "figure: nothing is drawn yet, no file written\n");
  EXPECT_FALSE(folder.Exists("map.svg"));
}

}  // namespace
}  // namespace strandelia::testing
