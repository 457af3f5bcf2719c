/*
 * Builds an SVG document as text in fText: the constructor writes the header and a white
 * background, each drawing call appends one element, and Finish closes the document and hands the
 * text over. Fill puts consecutive rectangles of one colour in a shared group whose fill they
 * take; Line and Text close an open group, since each carries its own colour, so a later rectangle
 * opens a new one. Text widths come from a Cairo measure, so layouts sized with them match the
 * other canvases.
 */
#include "figures/SvgCanvas.h"

#include <charconv>

#include "base/Format.h"

namespace strandelia {
namespace {

// A coordinate to a hundredth of a point, without trailing zeros.
std::string Number(double value) {
  char digits[32];
  const auto [end, error] =
      std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 2);
  // A failed conversion yields an empty number.
  std::string text(digits, error == std::errc() ? end : digits);
  // Zeros are trimmed only after a decimal point, so "100" keeps its zeros while "2.50" becomes
  // "2.5" and "3.00" becomes "3".
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  // A small negative value rounds and trims to "-0", written as "0".
  return text == "-0" ? "0" : text;
}

std::string Colour(Pixel colour) {
  // Only the low 24 bits are written, as six hex digits.
  return Format("#%06x", colour & 0xFFFFFF);
}

std::string Escaped(std::string_view text) {
  // The markup characters are escaped; an apostrophe is left, as every attribute is written in
  // double quotes.
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

const char* AnchorName(TextAnchor anchor) {
  switch (anchor) {
    case TextAnchor::Start:
      return "start";
    case TextAnchor::Middle:
      return "middle";
    case TextAnchor::End:
      return "end";
  }
  // Reached only for a value outside the enumerators.
  return "start";
}

}  // namespace

SvgCanvas::SvgCanvas(double width, double height) {
  fText =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
      "version=\"1.1\" width=\"" +
      Number(width) + "pt\" height=\"" + Number(height) + "pt\" viewBox=\"0 0 " + Number(width) +
      " " + Number(height) + "\">\n<rect width=\"" + Number(width) + "\" height=\"" +
      Number(height) + "\" fill=\"#ffffff\"/>\n";
}

void SvgCanvas::Fill(Pixel colour) {
  // A rectangle of the open group's colour joins it, with no new group.
  if (fInGroup && fGroupColour == colour) return;
  if (fInGroup) fText += "</g>\n";
  fText += "<g fill=\"" + Colour(colour) + "\" shape-rendering=\"crispEdges\">\n";
  fInGroup = true;
  fGroupColour = colour;
}

void SvgCanvas::FillRect(double left, double top, double width, double height, Pixel colour) {
  Fill(colour);
  fText += "<rect x=\"" + Number(left) + "\" y=\"" + Number(top) + "\" width=\"" + Number(width) +
           "\" height=\"" + Number(height) + "\"/>\n";
}

void SvgCanvas::Line(double x1, double y1, double x2, double y2, double width, Pixel colour) {
  if (fInGroup) fText += "</g>\n";
  fInGroup = false;
  fText += "<line x1=\"" + Number(x1) + "\" y1=\"" + Number(y1) + "\" x2=\"" + Number(x2) +
           "\" y2=\"" + Number(y2) + "\" stroke=\"" + Colour(colour) + "\" stroke-width=\"" +
           Number(width) + "\"/>\n";
}

void SvgCanvas::Text(double x, double baseline, std::string_view text, double size,
                     TextAnchor anchor, Pixel colour) {
  if (fInGroup) fText += "</g>\n";
  fInGroup = false;
  fText += "<text x=\"" + Number(x) + "\" y=\"" + Number(baseline) + "\" font-family=\"" +
           std::string(kFigureFont) + ", sans-serif\" font-size=\"" + Number(size) +
           "\" text-anchor=\"" + AnchorName(anchor) + "\" fill=\"" + Colour(colour) + "\">" +
           Escaped(DrawableText(text)) + "</text>\n";
}

double SvgCanvas::TextWidth(std::string_view text, double size) {
  return fMeasure.TextWidth(text, size);
}

std::string SvgCanvas::Finish() {
  if (fInGroup) fText += "</g>\n";
  fInGroup = false;
  // fText is moved out, so Finish is to be called once, after all drawing.
  return std::move(fText) + "</svg>\n";
}

}  // namespace strandelia
