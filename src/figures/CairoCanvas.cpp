/*
 * Draws figures with cairo, either onto an RGB image surface that is later encoded as PNG, or onto
 * a PDF surface that streams its bytes into a string. Every cairo call goes through the table
 * returned by Cairo(). Colours arrive packed as 0xRRGGBB, and text passes through DrawableText
 * before it is measured or shown. Finish ends the drawing, and a PNG gets a pHYs chunk so that it
 * carries its resolution. CairoTextMeasure keeps a 1x1 surface only so it has a context to measure
 * text with.
 */
#include "figures/CairoCanvas.h"

#include <zlib.h>

#include <cmath>
#include <new>

#include "base/UserError.h"
#include "figures/CairoLibrary.h"

namespace strandelia {
namespace {

// Splits 0xRRGGBB into components from 0 to 1: for example, 0x336699 gives 0x33/255 = 0.2,
// 0x66/255 = 0.4 and 0x99/255 = 0.6.
void SetColour(cairo_t* cairo, Pixel colour) {
  Cairo().set_source_rgb(cairo, ((colour >> 16) & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0,
                         (colour & 0xFF) / 255.0);
}

void SetFont(cairo_t* cairo, double size) {
  Cairo().select_font_face(cairo, kFigureFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  Cairo().set_font_size(cairo, size);
}

// Returns the pen advance rather than the ink extents, so spacing after the text counts; the font
// is set on each call so the size asked for applies.
double WidthOf(cairo_t* cairo, std::string_view text, double size) {
  SetFont(cairo, size);
  cairo_text_extents_t extents{};
  Cairo().text_extents(cairo, DrawableText(text).c_str(), &extents);
  return extents.x_advance;
}

// The write callback for both streams: the closure is the std::string being filled, and it always
// reports success.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// Out-of-memory is raised as std::bad_alloc; every other failure becomes a UserError carrying
// cairo's own wording.
void CheckStatus(cairo_status_t status) {
  if (status == CAIRO_STATUS_NO_MEMORY) throw std::bad_alloc();
  if (status != CAIRO_STATUS_SUCCESS) {
    throw UserError(std::string("The figure cannot be drawn: ") + Cairo().status_to_string(status));
  }
}

// Appends the most significant byte first, as PNG requires: 9 becomes 00 00 00 09.
void PutBigEndian(std::string& bytes, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((value >> shift) & 0xFF);
}

// The PNG with a pHYs chunk after its header, which cairo does not write: the figure's size in
// print.
std::string WithResolution(const std::string& png, int dpi) {
  // 8 + 4 + 4 + 13 + 4 = 33 bytes, the point where the new chunk is spliced in.
  constexpr size_t kAfterHeader =
      8 + 4 + 4 + 13 + 4;  // signature, then IHDR's length, type, data, CRC
  // Output too short to hold a header, or a dpi of zero or less, leaves the PNG unchanged.
  if (png.size() < kAfterHeader || dpi <= 0) return png;
  // For example, 300 dpi / 0.0254 = 11811.02 gives 11811 pixels per metre, written once for x and
  // once for y.
  const auto perMetre = static_cast<uint32_t>(std::lround(dpi / 0.0254));
  std::string chunk = "pHYs";
  PutBigEndian(chunk, perMetre);
  PutBigEndian(chunk, perMetre);
  chunk += '\1';  // the unit is the metre
  std::string result = png.substr(0, kAfterHeader);
  // The length of 9 counts only the data (two 4-byte values and the unit byte), while the CRC
  // covers the type as well, which is why the chunk string starts with "pHYs".
  PutBigEndian(result, 9);
  result += chunk;
  PutBigEndian(result, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(chunk.data()),
                                                   static_cast<uInt>(chunk.size()))));
  return result + png.substr(kAfterHeader);
}

}  // namespace

CairoTextMeasure::CairoTextMeasure()
    : fSurface(Cairo().image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1)),
      fCairo(Cairo().create(fSurface)) {
  CheckStatus(Cairo().status(fCairo));
}

CairoTextMeasure::~CairoTextMeasure() {
  Cairo().destroy(fCairo);
  Cairo().surface_destroy(fSurface);
}

double CairoTextMeasure::TextWidth(std::string_view text, double size) {
  return WidthOf(fCairo, text, size);
}

// Pixel sizes round up, so a width of 100.2 makes 101 pixels; a PDF keeps fractional points and
// streams into fBytes.
CairoCanvas::CairoCanvas(Kind kind, double width, double height) : fKind(kind) {
  if (kind == Kind::Png) {
    fSurface = Cairo().image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(std::ceil(width)),
                                            static_cast<int>(std::ceil(height)));
  } else {
    fSurface = Cairo().pdf_surface_create_for_stream(AppendBytes, &fBytes, width, height);
  }
  fCairo = Cairo().create(fSurface);
  const cairo_status_t status = Cairo().status(fCairo);
  // A constructor that throws gets no destructor call, so both cairo objects are released here
  // first.
  if (status != CAIRO_STATUS_SUCCESS) {
    Cairo().destroy(fCairo);
    Cairo().surface_destroy(fSurface);
    CheckStatus(status);
  }
  // Paints a white background before any shape is drawn.
  Cairo().set_source_rgb(fCairo, 1, 1, 1);
  Cairo().paint(fCairo);
}

CairoCanvas::~CairoCanvas() {
  Cairo().destroy(fCairo);
  Cairo().surface_destroy(fSurface);
}

void CairoCanvas::FillRect(double left, double top, double width, double height, Pixel colour) {
  // The map's edges fall on whole pixels: smoothing would only blur them.
  Cairo().set_antialias(fCairo, CAIRO_ANTIALIAS_NONE);
  SetColour(fCairo, colour);
  Cairo().rectangle(fCairo, left, top, width, height);
  Cairo().fill(fCairo);
}

// Lines are drawn without antialiasing, like rectangles, so they stay on whole pixels.
void CairoCanvas::Line(double x1, double y1, double x2, double y2, double width, Pixel colour) {
  Cairo().set_antialias(fCairo, CAIRO_ANTIALIAS_NONE);
  SetColour(fCairo, colour);
  Cairo().set_line_width(fCairo, width);
  Cairo().move_to(fCairo, x1, y1);
  Cairo().line_to(fCairo, x2, y2);
  Cairo().stroke(fCairo);
}

// When the anchor is not Start, x moves left by half the advance or the whole of it: with an
// advance of 40, Middle draws from x − 20 and End from x − 40.
void CairoCanvas::Text(double x, double baseline, std::string_view text, double size,
                       TextAnchor anchor, Pixel colour) {
  const std::string drawable = DrawableText(text);
  Cairo().set_antialias(fCairo, CAIRO_ANTIALIAS_DEFAULT);
  SetFont(fCairo, size);
  if (anchor != TextAnchor::Start) {
    cairo_text_extents_t extents{};
    Cairo().text_extents(fCairo, drawable.c_str(), &extents);
    x -= anchor == TextAnchor::Middle ? extents.x_advance / 2 : extents.x_advance;
  }
  SetColour(fCairo, colour);
  Cairo().move_to(fCairo, x, baseline);
  Cairo().show_text(fCairo, drawable.c_str());
}

double CairoCanvas::TextWidth(std::string_view text, double size) {
  return WidthOf(fCairo, text, size);
}

// The context's status is checked first, because an error from any earlier drawing call is only
// reported here. For a PDF, surface_finish writes the remaining output into fBytes; for a PNG, the
// surface is flushed and then encoded.
std::string CairoCanvas::Finish(int dpi) {
  CheckStatus(Cairo().status(fCairo));
  if (fKind == Kind::Pdf) {
    Cairo().surface_finish(fSurface);
    CheckStatus(Cairo().surface_status(fSurface));
    return std::move(fBytes);
  }
  Cairo().surface_flush(fSurface);
  std::string png;
  CheckStatus(Cairo().surface_write_to_png_stream(fSurface, AppendBytes, &png));
  return WithResolution(png, dpi);
}

}  // namespace strandelia
