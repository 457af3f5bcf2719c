/*
 * Lays out and draws the words around the map: chromosome ids and track captions in a margin left
 * of it, and a ruler of nucleotide positions in a band above it. MarginWidth sizes the margin from
 * the widest names, then DrawMarginNames splits that margin between ids and captions and cuts each
 * name to its share with Elided, placing bands and rows by LayoutOf. DrawRuler places ticks by
 * ColumnAxis and RulerTicks and skips labels that would crowd the one drawn before. Every width is
 * measured through the canvas's TextWidth, so it matches what the canvas draws.
 */
#include "figures/MapWords.h"

#include <algorithm>

#include "base/Encoding.h"
#include "figures/Ruler.h"
#include "geometry/NucleotideAxis.h"

namespace strandelia {
namespace {

constexpr std::string_view kEllipsis = "\u2026";

int BandCount(const MapSubject& subject) {
  // Index 0 of ids is unused, so the bands number one less than its size; the max with 1 turns an
  // empty ids into 0 bands instead of wrapping the unsigned subtraction.
  return static_cast<int>(std::max<size_t>(subject.ids.size(), 1) - 1);
}

double Padding(double fontSize) {
  return fontSize * 0.5;
}

double WidestOf(FigureCanvas& canvas, const std::vector<std::string>& texts, size_t from,
                double size) {
  double widest = 0;
  for (size_t i = from; i < texts.size(); ++i) {
    widest = std::max(widest, canvas.TextWidth(texts[i], size));
  }
  return widest;
}

}  // namespace

MapLayout LayoutOf(const MapSubject& subject) {
  const int displayed = static_cast<int>(subject.captions.size());
  // The subject's own layout is kept only when it agrees on band count, displayed rows and row
  // height; otherwise a layout is built from those, so a layout left from other settings never
  // misplaces names.
  if (subject.layout.Chromosomes() == BandCount(subject) &&
      subject.layout.Displayed() == displayed && subject.layout.RowHeight() == subject.rowHeight) {
    return subject.layout;
  }
  return MapLayout(BandCount(subject), displayed, subject.rowHeight);
}

NucleotideAxis ColumnAxis(const MapSubject& subject, int mapColumns) {
  return ShownAxis(subject.first, subject.last, subject.scale, mapColumns);
}

double CentredBaseline(double top, double height, double size) {
  // The baseline sits 0.35 of the size below the row's middle, so the letters, which stand above
  // it, are centred: top 10, height 20 and size 10 give 23.5.
  return top + height / 2 + size * 0.35;
}

std::string Elided(FigureCanvas& canvas, std::string_view text, double size, double width) {
  if (canvas.TextWidth(text, size) <= width) return std::string(text);
  // Each end is a byte offset just past a UTF-8 sequence, so a cut never splits a character; the
  // max with 1 still steps over a byte that starts no sequence, and the min keeps a sequence cut
  // short at the end within the text.
  std::vector<size_t> ends;  // every end of a character, shortest first
  for (size_t at = 0; at < text.size();) {
    at += std::max<size_t>(1, Utf8SequenceAt(text, at));
    ends.push_back(std::min(at, text.size()));
  }
  // The longest start that fits with the ellipsis, found by halving.
  size_t low = 0;
  size_t high = ends.size();
  while (low < high) {
    const size_t middle = (low + high + 1) / 2;
    const std::string candidate = std::string(text.substr(0, ends[middle - 1])) + kEllipsis.data();
    if (canvas.TextWidth(candidate, size) <= width) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  // With low 0 not even one character fits beside the ellipsis, which is then returned alone, even
  // if it is wider than width.
  return (low == 0 ? std::string() : std::string(text.substr(0, ends[low - 1]))) +
         std::string(kEllipsis);
}

double MarginWidth(FigureCanvas& canvas, const MapSubject& subject, double fontSize,
                   double maxWidth) {
  // From index 1, as index 0 of ids is unused; captions add a gap of one font size between the two
  // columns.
  double width = WidestOf(canvas, subject.ids, 1, fontSize);
  if (!subject.captions.empty()) {
    width += fontSize + WidestOf(canvas, subject.captions, 0, fontSize);
  }
  // The margin is never narrower than four font sizes; the max keeps the upper bound at or above
  // the lower, as std::clamp requires.
  return std::clamp(width + 2 * Padding(fontSize), fontSize * 4, std::max(maxWidth, fontSize * 4));
}

void DrawMarginNames(FigureCanvas& canvas, const MapSubject& subject, double width,
                     const WordsPlacement& at, double visibleTop, double visibleBottom) {
  const int displayed = static_cast<int>(subject.captions.size());
  const MapLayout layout = LayoutOf(subject);
  const double size = at.fontSize;
  const double pad = Padding(size);
  const double rowHeight = subject.rowHeight * at.yScale;
  const double usable = width - 2 * pad;
  // With captions the ids take what their widest needs of the margin, leaving the captions what
  // theirs need; where both cannot have it, neither has less than half.
  const double shared = usable - size;
  const double idWidth =
      displayed == 0
          ? usable
          : std::min(WidestOf(canvas, subject.ids, 1, size),
                     std::max(shared / 2, shared - WidestOf(canvas, subject.captions, 0, size)));
  const double captionWidth = shared - idWidth;
  if (rowHeight < size) return;  // rows too thin to be named
  for (int n = 1; n <= BandCount(subject); ++n) {
    const double top = at.top + static_cast<double>(layout.BandTop(n)) * at.yScale;
    const double height = static_cast<double>(layout.BandHeight(n)) * at.yScale;
    // Bands wholly above or below the visible span are skipped; a band partly inside is drawn
    // whole.
    if (top + height <= visibleTop || top >= visibleBottom) continue;
    // The id starts pad inside the margin's left edge, centred on the band's first row; each
    // caption ends pad before the map.
    canvas.Text(at.left - width + pad, CentredBaseline(top, rowHeight, size),
                Elided(canvas, subject.ids[static_cast<size_t>(n)], size, idWidth), size,
                TextAnchor::Start, kWordsColour);
    for (int k = 0; k < displayed; ++k) {
      const double rowTop = at.top + static_cast<double>(layout.RowTop(n, k)) * at.yScale;
      canvas.Text(at.left - pad, CentredBaseline(rowTop, rowHeight, size),
                  Elided(canvas, subject.captions[static_cast<size_t>(k)], size, captionWidth),
                  size, TextAnchor::End, kRulesColour);
    }
  }
}

double RulerHeight(double fontSize) {
  return fontSize * 2.2;
}

void DrawRuler(FigureCanvas& canvas, const MapSubject& subject, int mapColumns,
               const WordsPlacement& at, double top) {
  // With no columns or an empty range nothing is drawn, not even the baseline.
  if (mapColumns <= 0 || subject.last < subject.first) return;
  const NucleotideAxis axis = ColumnAxis(subject, mapColumns);
  const double size = at.fontSize;
  const double right = at.left + axis.Width() * at.xScale;
  // One unit above the band's bottom, so the 1-wide baseline stays inside the band.
  const double baseline = top + RulerHeight(size) - 1;
  canvas.Line(at.left, baseline, right, baseline, 1, kRulesColour);
  // Starting one size left of the map lets the first label pass the spacing test below, as the
  // clamp never starts a label left of at.left.
  double labelsEnd = at.left - size;  // right edge of the last label drawn
  // Ticks are asked to be at least seven font sizes apart over the width the columns draw.
  for (const RulerTick& tick :
       RulerTicks(static_cast<int32_t>(axis.First()), static_cast<int32_t>(axis.Last()),
                  right - at.left, size * 7)) {
    // In the middle of the column that draws it; a last column drawn in part may not hold it.
    const double x = at.left + (static_cast<double>(axis.Column(tick.position)) + 0.5) * at.xScale;
    // Ticks come in ascending order, so the first one past the right edge ends the loop.
    if (x > right) break;
    canvas.Line(x, baseline, x, baseline - size * 0.5, 1, kRulesColour);
    const double half = canvas.TextWidth(tick.label, size) / 2;
    // The label is kept inside the ruler's ends, even if that moves it off its tick.
    const double centre = std::clamp(x, at.left + half, right - half);
    // A label closer than half a size to the last one drawn is skipped, but its tick mark stays.
    if (centre - half < labelsEnd + size / 2) continue;
    canvas.Text(centre, top + size * 1.1, tick.label, size, TextAnchor::Middle, kWordsColour);
    labelsEnd = centre + half;
  }
}

}  // namespace strandelia
