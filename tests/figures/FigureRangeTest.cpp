// A figure of the map as shown covers the range the screen's columns draw, in every format and at
// every width: read back from where its shapes lie, as the screen's own picture is.
#include <cairo.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "support/BatchScript.h"

namespace strandelia::testing {
namespace {

constexpr unsigned kBand = 0xF5F5DC;    // the chromosome's band, across the whole map
constexpr unsigned kMiddle = 0x00FF00;  // from 144,000
constexpr unsigned kEnd = 0xFF0000;     // from 148,620 to past the screen's last column
constexpr unsigned kTail = 0x0000FF;    // from 148,670: in the range, on none of its columns

// Where a colour begins and ends across the picture, in its units.
struct Extent {
  double left = 1e300;
  double right = -1e300;
};
using Extents = std::map<unsigned, Extent>;

void Take(Extents& extents, unsigned colour, double left, double right) {
  Extent& extent = extents[colour];
  extent.left = std::min(extent.left, left);
  extent.right = std::max(extent.right, right);
}

double NumberAttribute(xmlNode* node, const char* name) {
  xmlChar* value = xmlGetProp(node, BAD_CAST name);
  const double number = value ? std::stod(reinterpret_cast<const char*>(value)) : 0;
  xmlFree(value);
  return number;
}

// The rectangles under node, each filled as its own fill or its group's says.
void TakeRects(xmlNode* node, unsigned fill, Extents& extents) {
  for (; node != nullptr; node = node->next) {
    if (node->type != XML_ELEMENT_NODE) continue;
    unsigned colour = fill;
    if (xmlChar* value = xmlGetProp(node, BAD_CAST "fill")) {
      colour =
          static_cast<unsigned>(std::stoul(reinterpret_cast<const char*>(value) + 1, nullptr, 16));
      xmlFree(value);
    }
    if (xmlStrcmp(node->name, BAD_CAST "rect") == 0) {
      const double x = NumberAttribute(node, "x");
      Take(extents, colour, x, x + NumberAttribute(node, "width"));
    }
    TakeRects(node->children, colour, extents);
  }
}

Extents SvgExtents(const std::string& path) {
  std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> document(
      xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET), xmlFreeDoc);
  EXPECT_NE(document, nullptr) << path << " is not well-formed XML";
  Extents extents;
  if (document) TakeRects(xmlDocGetRootElement(document.get()), 0, extents);
  return extents;
}

Extents PngExtents(const std::string& path) {
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> png(
      cairo_image_surface_create_from_png(path.c_str()), cairo_surface_destroy);
  EXPECT_EQ(cairo_surface_status(png.get()), CAIRO_STATUS_SUCCESS) << path;
  Extents extents;
  const unsigned char* data = cairo_image_surface_get_data(png.get());
  const int stride = cairo_image_surface_get_stride(png.get());
  for (int y = 0; data && y < cairo_image_surface_get_height(png.get()); ++y) {
    for (int x = 0; x < cairo_image_surface_get_width(png.get()); ++x) {
      const unsigned char* pixel = data + y * stride + x * 4;  // B, G, R, A
      Take(extents, static_cast<unsigned>(pixel[2] << 16 | pixel[1] << 8 | pixel[0]), x, x + 1);
    }
  }
  return extents;
}

// As a reader prints it, a point a pixel, without smoothing edges into other colours.
Extents PdfExtents(const std::string& path) {
  const std::string command =
      "pdftoppm -q -r 72 -aa no -aaVector no -png -singlefile '" + path + "' '" + path + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return PngExtents(path + ".png");
}

Extents BmpExtents(const BmpImage& image) {
  Extents extents;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) Take(extents, image.Pixel(x, y), x, x + 1);
  }
  return extents;
}

// The range a map shows, read from where the middle and end marks begin and where the band
// spans.
struct ReadRange {
  double first;
  double last;
  double nucleotidesPerUnit;
};

ReadRange RangeOf(const Extents& extents) {
  EXPECT_EQ(extents.count(kTail), 0u) << "the tail the screen leaves out is shown";
  if (!extents.count(kBand) || !extents.count(kMiddle) || !extents.count(kEnd)) {
    ADD_FAILURE() << "a mark is missing";
    return {0, 0, 0};
  }
  const Extent map = extents.at(kBand);
  const double middle = extents.at(kMiddle).left;
  const double end = extents.at(kEnd).left;
  const double perUnit = (148620 - 144000) / (end - middle);
  return {144000 - (middle - map.left) * perUnit, 148620 + (map.right - end) * perUnit - 1,
          perUnit};
}

class FigureRange : public ScriptedMap {
 protected:
  void SetUp() override {
    WriteGenome("chrI=230218\r\n");
    folder.Write("marks/middle.posn", "#clLime\r\n#\r\nchrI\t144000\t144099\r\n");
    folder.Write("marks/end.posn", "#clRed\r\n#\r\nchrI\t148620\t150000\r\n");
    folder.Write("marks/tail.posn", "#clBlue\r\n#\r\nchrI\t148670\t150000\r\n");
  }
};

TEST_F(FigureRange, EveryFormatAtEveryWidthShowsTheRangeTheScreenShows) {
  // 140,000-150,000 on 1445 columns of 6 nucleotides shows 140,000-148,669.
  std::string script =
      "resize 1445 700\nchoose marks>middle\nchoose marks>end\nchoose marks>tail\n"
      "zoom 140000 150000\nsnapshot " +
      folder.Path() + "screen.bmp\n";
  const std::string names[] = {"map.svg", "map.pdf", "map.png"};
  const std::string widths[] = {"", " 700", " 3000"};  // the map's own, narrower and wider
  for (const std::string& name : names) {
    for (const std::string& width : widths) {
      script += "figure " + folder.Path() + width.substr(std::min<size_t>(1, width.size())) + name +
                width + "\n";
    }
  }
  EXPECT_EQ(Run(script + "range\n"), "range: 140000 150000\n");

  const ReadRange screen = RangeOf(BmpExtents(ReadBmp(folder.Path() + "screen.bmp")));
  EXPECT_NEAR(screen.first, 140000, 2 * 6);
  EXPECT_NEAR(screen.last, 148669, 2 * 6);
  for (const std::string& name : names) {
    for (const std::string& width : widths) {
      const std::string path =
          folder.Path() + width.substr(std::min<size_t>(1, width.size())) + name;
      SCOPED_TRACE(path);
      const Extents extents = name.ends_with(".svg")   ? SvgExtents(path)
                              : name.ends_with(".pdf") ? PdfExtents(path)
                                                       : PngExtents(path);
      const ReadRange figure = RangeOf(extents);
      // Where a column or a unit of either begins, a mark may lie in it.
      const double near = 2 * (figure.nucleotidesPerUnit + screen.nucleotidesPerUnit);
      EXPECT_NEAR(figure.first, screen.first, near);
      EXPECT_NEAR(figure.last, screen.last, near);
    }
  }
}

}  // namespace
}  // namespace strandelia::testing
