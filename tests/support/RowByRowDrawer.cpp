/*
 * Draws a track file into a bitmap one row at a time, in file order. DrawTrack finds and decodes
 * the file, then hands it to the reader for its kind. That reader works out each row's colour from
 * the headers or from the row itself, and passes the row to DrawGene, DrawFreq or DrawGraph. Those
 * three share Place, which splits the row into the reused fFields buffer, looks up the chromosome
 * and turns start and end into pixel columns and a row band; they paint through PixelOf. Graph
 * tracks are read twice: once for the value range kept in fGraphMinimum and fGraphMaximum, then
 * once to draw.
 */
#include "support/RowByRowDrawer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "base/Encoding.h"
#include "base/Fields.h"
#include "base/Format.h"
#include "base/IntegerText.h"
#include "system/FileIo.h"
#include "tracks/EValueFilter.h"

namespace strandelia::testing {
namespace {

// The three messages differ only in the drawer they name; Place passes the one it is given to the
// diagnostic log together with the row.
constexpr std::string_view kGeneMessage =
    "DrawGene: This chromosome is not drawn: chrom id unrecognised:";
constexpr std::string_view kFreqMessage =
    "DrawFreq: This chromosome is not drawn: chrom id unrecognised:";
constexpr std::string_view kGraphMessage =
    "DrawGraph: This chromosome is not drawn: chrom id unrecognised:";
// A frequency header holds at most this many threshold and colour pairs after its default colour.
constexpr int kFreqPairs = 20;

// Coordinates far outside the bitmap only need to stay outside it.
int Clip(int64_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, -2, std::numeric_limits<int>::max() / 2));
}

// The text after the last tab, or the whole row when it has none; it is the colour or value column
// of expression, frequency and graph rows.
std::string_view LastField(std::string_view row) {
  const size_t tab = row.rfind('\t');
  return tab == std::string_view::npos ? row : row.substr(tab + 1);
}

// Every caller skips empty lines first, so line[0] exists.
bool IsHeader(std::string_view line) {
  return line[0] == '#';
}

// Expression tracks name a handful of class colours over and over; each text is resolved once
// per file. The texts are views into the file being drawn.
class ColourCache {
 public:
  explicit ColourCache(const ColourResolver& colours) : fColours(colours) {}

  // A linear search over the filled slots. On a miss the text is resolved and written over slot
  // fNext, so slots are replaced round robin. Example: after eight different texts fNext is back
  // at 0 and fCount is 8, so a ninth text replaces the first.
  ColorValue Resolve(std::string_view text) {
    for (size_t i = 0; i < fCount; ++i) {
      if (fTexts[i] == text) return fValues[i];
    }
    const ColorValue value = fColours.Resolve(text);
    // Only the view is kept, so the cache must not outlive the file text; DrawExprTrack makes a
    // fresh one per file.
    fTexts[fNext] = text;
    fValues[fNext] = value;
    fNext = (fNext + 1) % kSize;
    fCount = std::max(fCount, fNext == 0 ? kSize : fNext);
    return value;
  }

 private:
  static constexpr size_t kSize = 8;
  const ColourResolver& fColours;
  std::array<std::string_view, kSize> fTexts;
  std::array<ColorValue, kSize> fValues{};
  size_t fCount = 0;
  size_t fNext = 0;
};

}  // namespace

// ReadWholeFile throws when the file cannot be read; text that fails the plain test below goes
// through DecodeText.
TrackText::TrackText(const std::string& path) {
  std::string bytes = ReadWholeFile(path);
  TextEncoding encoding;
  // Plain UTF-8 (the usual case) is used as read, without a copy.
  const bool plain = IsValidUtf8(bytes) && bytes.compare(0, 3, "\xEF\xBB\xBF") != 0 &&
                     bytes.compare(0, 2, "\xFF\xFE") != 0 && bytes.compare(0, 2, "\xFE\xFF") != 0;
  fText = plain ? std::move(bytes) : DecodeText(bytes, encoding);
}

void RowByRowDrawer::DrawTrack(TrackKind kind, const TrackCanvas& canvas,
                               const std::string& fullPath, int k, const std::string& title) {
  const std::optional<std::string> found = FindTrackFile(fullPath);
  // A missing file is reported as a box with no icon, not thrown, and nothing is drawn.
  if (!found) {
    fHost.ShowMessageBox(BoxIcon::None, title, Format("File not found: \"%s\"", fullPath.c_str()));
    return;
  }
  const TrackText file(*found);
  switch (kind) {
    case TrackKind::Posn:
      return DrawPosnTrack(canvas, file, k);
    case TrackKind::Blast:
      return DrawBlastTrack(canvas, file, k);
    case TrackKind::Freq:
      return DrawFreqTrack(canvas, file, k);
    case TrackKind::Expr:
      return DrawExprTrack(canvas, file, k);
    case TrackKind::Graph:
      return DrawGraphTrack(canvas, file, k);
  }
}

void RowByRowDrawer::DrawPosnTrack(const TrackCanvas& canvas, const TrackText& file, int k) {
  ColorValue colour = kColorBlack;
  int headers = 0;
  LineReader lines = file.Lines();
  for (std::string_view line; lines.Next(line);) {
    if (line.empty()) continue;
    if (IsHeader(line)) {
      // Only the first header counts, giving the colour of every row; later headers are skipped.
      if (++headers == 1) colour = fColours.Resolve(HeaderText(line));
      continue;
    }
    DrawGene(canvas, line, k, colour);
  }
}

void RowByRowDrawer::DrawBlastTrack(const TrackCanvas& canvas, const TrackText& file, int k) {
  ColorValue colour = kColorBlack;
  EValueFilter threshold(10);
  int headers = 0;
  LineReader lines = file.Lines();
  for (std::string_view line; lines.Next(line);) {
    if (line.empty()) continue;
    if (IsHeader(line)) {
      ++headers;
      if (headers == 1) colour = fColours.Resolve(HeaderText(line));
      // The second header replaces the default cut-off of 10.
      if (headers == 2) threshold = EValueFilter(BlastThreshold(HeaderText(line)));
      continue;
    }
    SplitFields(line, '\t', fFields);
    // Rows without a seventh field have no e-value and are not drawn. The check runs before
    // DrawGene, because its Place splits the row again into the same fFields.
    if (fFields.size() < 7) continue;
    if (threshold.Passes(fFields[6])) DrawGene(canvas, line, k, colour);
  }
}

void RowByRowDrawer::DrawExprTrack(const TrackCanvas& canvas, const TrackText& file, int k) {
  ColourCache colours(fColours);
  LineReader lines = file.Lines();
  for (std::string_view line; lines.Next(line);) {
    if (line.empty() || IsHeader(line)) continue;
    // Each row is coloured by its own last field.
    DrawGene(canvas, line, k, colours.Resolve(LastField(line)));
  }
}

void RowByRowDrawer::DrawFreqTrack(const TrackCanvas& canvas, const TrackText& file, int k) {
  ColorValue defaultColour = kColorBlack;
  std::array<Number, kFreqPairs> thresholds{};
  std::array<ColorValue, kFreqPairs> colours;
  colours.fill(kColorWhite);
  int pairs = 0;
  int headers = 0;
  LineReader lines = file.Lines();
  for (std::string_view line; lines.Next(line);) {
    if (line.empty()) continue;
    if (IsHeader(line)) {
      if (++headers != 1) continue;
      // fields are views into this copy, so every colour and number is taken from them before the
      // iteration ends.
      const std::string text = HeaderText(line);
      const std::vector<std::string_view> fields = SplitFields(text, '\t');
      if (fields.empty()) continue;
      defaultColour = fColours.Resolve(fields[0]);
      // Pairs beyond the table's twenty are ignored.
      pairs = std::min(static_cast<int>(fields.size() / 2), kFreqPairs);
      // Example: header fields A, 5, B, 10, C give two pairs, thresholds 5 and 10 with colours B
      // and C. With fields A, 5, B, 10 there are still two pairs, but the second has no colour
      // field and gets white.
      for (int i = 0; i < pairs; ++i) {
        const size_t at = 2 * static_cast<size_t>(i) + 1;
        thresholds[static_cast<size_t>(i)] = NumberOr(fields[at], 0);
        colours[static_cast<size_t>(i)] =
            at + 1 < fields.size() ? fColours.Resolve(fields[at + 1]) : kColorWhite;
      }
      continue;
    }
    // A row whose last field is no number counts as 10.
    const Number value = NumberOr(LastField(line), 10);
    ColorValue colour = defaultColour;
    // The colour is that of the last threshold not above the value, taken in header order; the
    // search stops at the first threshold above it. With thresholds 5 and 10, a value of 7 gets B,
    // 12 gets C and 3 keeps the default.
    for (int i = 0; i < pairs; ++i) {
      if (thresholds[static_cast<size_t>(i)] > value) break;
      colour = colours[static_cast<size_t>(i)];
    }
    DrawFreq(canvas, line, k, colour);
  }
}

void RowByRowDrawer::DrawGraphTrack(const TrackCanvas& canvas, const TrackText& file, int k) {
  // Reset so that the range of the previous graph track does not carry over.
  fGraphMinimum = 0;
  fGraphMaximum = 0;
  ColorValue colour = kColorBlack;
  Number lo = 2147483647;
  // hi starts at 0, so it never falls below 0: values that are all negative give a range ending at
  // 0.
  Number hi = 0;
  int headers = 0;
  LineReader lines = file.Lines();
  for (std::string_view line; lines.Next(line);) {
    if (line.empty()) continue;
    if (IsHeader(line)) {
      ++headers;
      if (headers == 1) colour = fColours.Resolve(HeaderText(line));
      // The second header may give the range outright.
      if (headers == 2) ReadGraphRange(HeaderText(line), fGraphMinimum, fGraphMaximum);
      continue;
    }
    const Number value = NumberOr(LastField(line), 0);
    lo = std::min(lo, value);
    hi = std::max(hi, value);
  }
  // A header range of 0 to 0, or no range header at all, means the range of the values themselves:
  // values 3, 8 and 5 give 3 to 8.
  if (fGraphMinimum == 0 && fGraphMaximum == 0) {
    fGraphMinimum = lo;
    fGraphMaximum = hi;
  }
  // The second pass draws each row against the range now fixed.
  lines = file.Lines();
  for (std::string_view line; lines.Next(line);) {
    if (line.empty() || IsHeader(line)) continue;
    DrawGraph(canvas, line, k, colour);
  }
}

int RowByRowDrawer::ChromosomeNumber(std::string_view id) {
  return fNumbers.Get(id, [this](std::string_view key) { return fChromosomes.NumberOf(key); });
}

bool RowByRowDrawer::Place(const TrackCanvas& canvas, std::string_view row, int k,
                           std::string_view message, Placement& place) {
  // A scale of zero would divide by zero below.
  if (canvas.ntPerPixel == 0) return false;
  SplitFields(row, '\t', fFields);
  if (fFields.size() < 3) return false;
  const int n = ChromosomeNumber(fFields[0]);
  // Number 0 marks an id the table does not know; the row is logged with this drawer's message and
  // skipped.
  if (n == 0) {
    fDiagnostics.Append(message, row);
    return false;
  }
  const int64_t start = IntegerOr(fFields[1], 0);
  const int64_t end = IntegerOr(fFields[2], 0);
  // Rows wholly before firstNt or after lastNt are skipped. A row overlapping an edge is kept, and
  // a start before firstNt gives a negative x1, which Clip holds at -2.
  if (end < canvas.firstNt || start > canvas.lastNt) return false;
  // Division truncates toward zero. Example: firstNt 1001, ntPerPixel 1, start 1005 and end 1010
  // give columns 4 and 9.
  place.x1 = (start - canvas.firstNt) / canvas.ntPerPixel;
  place.x2 = (end - canvas.firstNt) / canvas.ntPerPixel;
  // Rows are stacked by band and display row below one row height at the top. Example: rowHeight
  // 20, displayedCount 3, n 2 and k 1 give top 20 × (3 + 1 + 1) = 100 and bottom 120. The 64-bit
  // products keep large counts from overflowing int.
  place.top = int64_t{canvas.rowHeight} * (int64_t{canvas.displayedCount} * (n - 1) + 1 + k);
  place.bottom = place.top + canvas.rowHeight;
  return true;
}

bool RowByRowDrawer::PixelOf(ColorValue colour, Pixel& pixel) const {
  if (colour == kColorNone) return false;
  if (colour == kColorDefault) {
    pixel = fHost.SystemColour(5);  // the window colour
  } else if ((colour >> 24) == 0xFF) {
    pixel = fHost.SystemColour(static_cast<int>(colour & 0xFF));
  } else {
    pixel = PixelFromRgb(static_cast<uint8_t>(colour), static_cast<uint8_t>(colour >> 8),
                         static_cast<uint8_t>(colour >> 16));
  }
  return true;
}

void RowByRowDrawer::FillSpan(const TrackCanvas& canvas, const Placement& place,
                              ColorValue colour) {
  Pixel pixel;
  if (!PixelOf(colour, pixel)) return;
  // Ends in the same column get a right edge of x1 + 1. With ntPerPixel 10, start 1001 and end
  // 1005 both fall in column 0, so the fill spans 0 to 1.
  const int64_t right = place.x2 == place.x1 ? place.x1 + 1 : place.x2;
  canvas.bitmap.FillRect(Clip(place.x1), Clip(place.top), Clip(right), Clip(place.bottom), pixel);
}

void RowByRowDrawer::DrawGene(const TrackCanvas& canvas, std::string_view row, int k,
                              ColorValue colour) {
  Placement place;
  if (!Place(canvas, row, k, kGeneMessage, place)) return;
  // Widened rows reach 10 columns further right.
  if (canvas.widen) place.x2 += 10;
  FillSpan(canvas, place, colour);
}

void RowByRowDrawer::DrawFreq(const TrackCanvas& canvas, std::string_view row, int k,
                              ColorValue colour) {
  Placement place;
  if (!Place(canvas, row, k, kFreqMessage, place)) return;
  FillSpan(canvas, place, colour);
}

void RowByRowDrawer::DrawGraph(const TrackCanvas& canvas, std::string_view row, int k,
                               ColorValue colour) {
  Placement place;
  if (!Place(canvas, row, k, kGraphMessage, place)) return;
  if (place.x2 == place.x1) place.x2 = place.x1 + 1;
  // Place has split the row.
  Number value = NumberOr(fFields.back(), 0);
  const Number range = fGraphMaximum - fGraphMinimum;
  // The negated test also rejects a NaN range; a flat or inverted range draws nothing.
  if (!(range > 0)) return;
  // Values above the maximum are drawn at the top of the range, in black.
  if (value > fGraphMaximum) {
    value = fGraphMaximum;
    colour = kColorBlack;
  }
  // Measured from the minimum so that every value of the range stays inside the row; with a
  // minimum of 0 this is the plain proportion of the maximum.
  // rint rounds as nearbyint does (ties to even) but without saving the floating-point
  // environment, which cost more than the rest of the row.
  const Number height = std::rint(Number(canvas.rowHeight - 4) / range * (value - fGraphMinimum));
  if (!std::isfinite(height)) return;
  // A whole number this small is exact in a double; converting an extended value to an integer
  // directly switches the x87 rounding mode twice per row.
  const int64_t h =
      static_cast<int64_t>(static_cast<double>(std::clamp<Number>(height, -1e9L, 1e9L)));
  // Heights run up from the row's bottom line. Example: rowHeight 20, a range of 0 to 8 and a
  // value of 4 give 16 / 8 × 4 = 8, so y is bottom − 9.
  const int64_t y = place.bottom - 1 - h;
  Pixel pixel;
  if (!PixelOf(colour, pixel)) return;
  canvas.bitmap.Line(Clip(place.x1), Clip(y), Clip(place.x2), Clip(y), pixel);
}

}  // namespace strandelia::testing
