#include "map/TrackPainter.h"

#include <algorithm>
#include <limits>
#include <tuple>

#include "geometry/MapGeometry.h"
#include "map/ModelsInView.h"
#include "map/TrackLanes.h"

namespace strandelia {

bool PixelOfColour(ColorValue colour, const SystemPalette& palette, Pixel& pixel) {
  if (colour == kColorNone) return false;
  if (colour == kColorDefault) {
    pixel = palette[5];  // the window colour
  } else if ((colour >> 24) == 0xFF) {
    pixel = palette[colour & 0xFF];
  } else {
    pixel = PixelFromRgb(static_cast<uint8_t>(colour), static_cast<uint8_t>(colour >> 8),
                         static_cast<uint8_t>(colour >> 16));
  }
  return true;
}

MapLayout LayoutOf(const DrawGeometry& geometry, int chromosomes) {
  const MapLayout& layout = geometry.layout;
  if (layout.Chromosomes() == chromosomes && layout.Displayed() == geometry.displayed &&
      layout.RowHeight() == geometry.rowHeight) {
    return layout;
  }
  return MapLayout(chromosomes, geometry.displayed, geometry.rowHeight);
}

namespace {

// The columns of nucleotides start..end at base level: all of each.
std::pair<int64_t, int64_t> BaseLevelColumns(int64_t start, int64_t end,
                                             const MapColumns& columns) {
  return {ColumnOf(start, columns), ColumnOf(end + 1, columns) - 1};
}

}  // namespace

bool SpanColumns(int64_t start, int64_t end, const DrawGeometry& geometry, int widening,
                 int64_t& from, int64_t& to) {
  if (end < geometry.first || start > geometry.last) return false;
  const MapColumns columns = ColumnsOf(geometry);
  if (AtBaseLevel(columns)) {
    if (end < start) return false;
    std::tie(from, to) = BaseLevelColumns(start, end, columns);
    to += widening;
    return true;
  }
  const int64_t x1 = XOf(start, geometry.first, geometry.scale);
  const int64_t x2 = XOf(end, geometry.first, geometry.scale) + widening;
  if (x2 < x1) return false;
  from = x1;
  to = x2 == x1 ? x1 : x2 - 1;
  return true;
}

TrackPainter::TrackPainter(const TrackRows& rows, int k, bool widened, const DrawGeometry& geometry,
                           const SystemPalette& palette, const ModelsInView* models,
                           const TrackLanes* lanes)
    : fRows(rows),
      fK(k),
      fWidening(widened ? kWidening : 0),
      fStrokes(rows.kind == TrackKind::Graph),
      fGeometry(geometry),
      fPalette(palette),
      fModels(models),
      fLanes(lanes) {
  fGeometry.layout = LayoutOf(geometry, geometry.layout.Chromosomes());
}

void TrackPainter::Paint(Strip& strip, int firstBand, int lastBand) {
  if (!Draws(fGeometry)) return;
  if (fRows.inFileOrder) return PaintInFileOrder(strip, firstBand, lastBand);
  const int64_t stripBottom = int64_t{strip.top} + strip.pixels.Height();
  for (int n = firstBand; n <= lastBand; ++n) {
    const int64_t rowTop = fGeometry.layout.RowTop(n, fK);
    if (rowTop >= stripBottom || rowTop + fGeometry.layout.RowHeightOf(n, fK) <= strip.top) {
      continue;
    }
    if (const BandLanes* band = fLanes != nullptr ? fLanes->Band(n) : nullptr) {
      PaintLanes(*band, rowTop, fGeometry.layout.RowHeightOf(n, fK), strip);
      continue;
    }
    const auto [begin, end] = fRows.LanesOf(n);
    for (size_t lane = begin; lane < end; ++lane) PaintLane(fRows.lanes[lane], rowTop, strip);
  }
}

void TrackPainter::PaintLanes(const BandLanes& band, int64_t rowTop, int64_t rowHeight,
                              Strip& strip) {
  const int height = fLanes->LaneHeight();
  // Only the lanes the strip shows, and none the row has no room for.
  const int64_t lanes = std::min<int64_t>(band.lanes, rowHeight / height);
  const int64_t stripBottom = int64_t{strip.top} + strip.pixels.Height();
  const int64_t firstLane = std::max<int64_t>(0, (int64_t{strip.top} - rowTop) / height);
  const int64_t lastLane = std::min<int64_t>(lanes - 1, (stripBottom - 1 - rowTop) / height);
  if (firstLane > lastLane) return;
  const size_t begin = band.laneStarts[static_cast<size_t>(firstLane)];
  const size_t end = band.laneStarts[static_cast<size_t>(lastLane) + 1];
  // A blank pixel row between lanes keeps features of neighbouring lanes apart.
  for (size_t i = begin; i < end; ++i) {
    const LanePlace& place = band.rows[i];
    const RowBlock& block = fRows.blocks[place.ref.block];
    int64_t from;
    int64_t to;
    if (!Cover(block, place.ref.row, from, to)) continue;
    const int64_t top = rowTop + int64_t{place.lane} * height;
    const Pixel pixel = PixelOfRow(block, place.ref.row);
    if (const GeneModel* model = fModels != nullptr ? fModels->Find(place.ref) : nullptr) {
      PaintModel(*model, pixel, top, height - 1, strip);
    } else {
      FillBox(strip, from, to, top, top + height - 1, pixel);
    }
  }
}

void TrackPainter::PaintLane(const Lane& lane, int64_t rowTop, Strip& strip) {
  if (fModels != nullptr && fModels->AnyIn(lane.block, lane.begin, lane.end)) {
    return PaintLaneWithModels(lane, rowTop, strip);
  }
  // A span fills its whole row; a stroke one pixel row, level rows above the row's lowest.
  int64_t from = rowTop;
  int64_t to = rowTop + fGeometry.rowHeight;
  if (fStrokes) {
    from = to - 1 - lane.level;
    to = from + 1;
  }
  from = std::max<int64_t>(from, strip.top);
  to = std::min<int64_t>(to, int64_t{strip.top} + strip.pixels.Height());
  if (from >= to) return;
  const int width = strip.pixels.Width();
  LaneColumns(lane, strip.left, width);
  for (int64_t y = from; y < to; ++y) {
    Pixel* row = strip.pixels.Row(static_cast<int>(y - strip.top));
    for (int x = 0; x < width; ++x) {
      if (fColumns[static_cast<size_t>(x)] != 0) row[x] = fColumns[static_cast<size_t>(x)];
    }
  }
}

Pixel TrackPainter::PixelOfRow(const RowBlock& block, size_t row) const {
  Pixel pixel = 0;
  // Rows that paint nothing are never kept, so every row has a pixel.
  PixelOfColour(fRows.ColourOf(block, row), fPalette, pixel);
  return pixel;
}

bool TrackPainter::Cover(const RowBlock& block, size_t row, int64_t& from, int64_t& to) const {
  const int64_t start = block.starts[row];
  const int64_t end = block.ends[row];
  if (!fStrokes) return SpanColumns(start, end, fGeometry, fWidening, from, to);
  if (end < fGeometry.first || start > fGeometry.last) return false;
  const int64_t x1 = ColumnOf(start, ColumnsOf(fGeometry));
  int64_t x2 = ColumnOf(end, ColumnsOf(fGeometry));
  // A stroke is at least one column; one drawn leftward covers x2 + 1 to x1.
  if (x2 == x1) x2 = x1 + 1;
  from = std::min(x1, x2 + 1);
  to = std::max(x1, x2 - 1);
  return true;
}

void TrackPainter::LaneColumns(const Lane& lane, int left, int width) {
  fColumns.assign(static_cast<size_t>(width), 0);
  const bool indexed = lane.ordered && ShowsNucleotides(fGeometry) && lane.end - lane.begin >= 64 &&
                       static_cast<size_t>(width) * 2 < lane.end - lane.begin;
  if (indexed) {
    LaneColumnsIndexed(lane, left, width);
  } else {
    LaneColumnsRowByRow(lane, left, width);
  }
}

void TrackPainter::LaneColumnsRowByRow(const Lane& lane, int left, int width) {
  const RowBlock& block = fRows.blocks[lane.block];
  const int64_t right = int64_t{left} + width - 1;
  for (size_t row = lane.begin; row < lane.end; ++row) {
    int64_t from;
    int64_t to;
    if (!Cover(block, row, from, to)) continue;
    from = std::max<int64_t>(from, left);
    to = std::min(to, right);
    if (from > to) continue;
    std::fill(fColumns.begin() + (from - left), fColumns.begin() + (to - left + 1),
              PixelOfRow(block, row));
  }
}

// Column c shows the last row of the lane that covers it. With starts in order, rows starting
// in column c or before are a prefix; if the prefix's last row starts in c it covers c and is
// the last candidate. Otherwise the last row of the prefix that reaches far enough right
// covers c, found through the pyramid of ends. Column 0 also takes rows starting in it left of
// the first visible nucleotide, which truncation toward zero puts there.
void TrackPainter::LaneColumnsIndexed(const Lane& lane, int left, int width) {
  const RowBlock& block = fRows.blocks[lane.block];
  const int32_t* starts = block.starts.get() + lane.begin;
  const int32_t* ends = block.ends.get() + lane.begin;
  const size_t size = lane.end - lane.begin;
  const int64_t first = fGeometry.first;
  const int64_t scale = fGeometry.scale;
  const int64_t reach = fStrokes ? 0 : fWidening;
  auto upper = [&](int64_t value, size_t from) {
    if (value >= std::numeric_limits<int32_t>::max()) return size;
    if (value < std::numeric_limits<int32_t>::min()) return size_t{0};
    return static_cast<size_t>(
        std::upper_bound(starts + from, starts + size, static_cast<int32_t>(value)) - starts);
  };
  auto lastEndingAtLeast = [&](size_t before, int64_t bound) -> int64_t {
    if (bound > std::numeric_limits<int32_t>::max()) return -1;
    const auto clamped = static_cast<int32_t>(std::max<int64_t>(bound, INT32_MIN));
    return lane.ends.LastAtLeast(ends, before, clamped);
  };
  const MapColumns columns = ColumnsOf(fGeometry);
  const bool baseLevel = AtBaseLevel(columns);
  // The least end of a row that reaches column c: at base level a span covers its end's
  // nucleotide, at a whole scale it stops before the end's column.
  auto reachingFrom = [&](int64_t c) {
    if (!baseLevel) return first + std::max<int64_t>(0, c + 1 - reach) * scale;
    return FirstNucleotideFrom(c + 1 - reach, columns) - (fStrokes ? 0 : 1);
  };
  size_t prefix = 0;
  for (int x = 0; x < width; ++x) {
    const int64_t c = int64_t{left} + x;
    const NucleotideSpan shown = ColumnNucleotides(c, columns);
    prefix = upper(std::min(shown.last, int64_t{fGeometry.last}), prefix);
    const int64_t columnStart = c == 0 ? first : shown.first;
    int64_t found = -1;
    if (prefix > 0 && starts[prefix - 1] >= columnStart) {
      found = static_cast<int64_t>(prefix) - 1;
    } else {
      found = lastEndingAtLeast(prefix, reachingFrom(c));
      if (c == 0 && !baseLevel) {
        const size_t visibleFrom = upper(first - 1, 0);
        const int64_t leftOf = lastEndingAtLeast(visibleFrom, first);
        if (leftOf >= 0 && starts[leftOf] > first - scale) found = std::max(found, leftOf);
      }
    }
    if (found >= 0) fColumns[static_cast<size_t>(x)] = PixelOfRow(block, lane.begin + found);
  }
}

void TrackPainter::PaintInFileOrder(Strip& strip, int, int lastBand) {
  // Strokes only ever fall below their own row, so rows of bands under the strip are skipped.
  const int64_t stripBottom = int64_t{strip.top} + strip.pixels.Height();
  const int64_t right = int64_t{strip.left} + strip.pixels.Width() - 1;
  const RowBlock& block = fRows.blocks[0];
  for (size_t row = 0; row < fRows.rowCount; ++row) {
    const int n = fRows.fileOrderChromosomes[row];
    if (n > lastBand) continue;
    const int64_t bottom = fGeometry.layout.RowTop(n, fK) + fGeometry.rowHeight;
    const int64_t y = bottom - 1 - fRows.fileOrderHeights[row];
    if (y < strip.top || y >= stripBottom) continue;
    int64_t from;
    int64_t to;
    if (!Cover(block, row, from, to)) continue;
    from = std::max<int64_t>(from, strip.left);
    to = std::min(to, right);
    if (from > to) continue;
    Pixel* pixels = strip.pixels.Row(static_cast<int>(y - strip.top));
    std::fill(pixels + (from - strip.left), pixels + (to - strip.left + 1), PixelOfRow(block, row));
  }
}

void TrackPainter::FillBox(Strip& strip, int64_t from, int64_t to, int64_t top, int64_t bottom,
                           Pixel pixel) {
  from = std::max<int64_t>(from, strip.left);
  to = std::min<int64_t>(to, int64_t{strip.left} + strip.pixels.Width() - 1);
  top = std::max<int64_t>(top, strip.top);
  bottom = std::min<int64_t>(bottom, int64_t{strip.top} + strip.pixels.Height());
  for (int64_t y = top; y < bottom && from <= to; ++y) {
    Pixel* row = strip.pixels.Row(static_cast<int>(y - strip.top));
    std::fill(row + (from - strip.left), row + (to - strip.left + 1), pixel);
  }
}

void TrackPainter::PaintLaneWithModels(const Lane& lane, int64_t rowTop, Strip& strip) {
  const RowBlock& block = fRows.blocks[lane.block];
  const int64_t rowBottom = rowTop + fGeometry.rowHeight;
  for (size_t row = lane.begin; row < lane.end; ++row) {
    int64_t from;
    int64_t to;
    if (!Cover(block, row, from, to)) continue;
    const Pixel pixel = PixelOfRow(block, row);
    if (const GeneModel* model = fModels->Find({lane.block, row})) {
      PaintModel(*model, pixel, rowTop, fGeometry.rowHeight, strip);
    } else {
      FillBox(strip, from, to, rowTop, rowBottom, pixel);
    }
  }
}

namespace {

// The columns a stretch of nucleotides covers, as a span's are counted: at a whole scale its last
// column is left out unless it would leave none.
std::pair<int64_t, int64_t> StretchColumns(NtSpan span, const DrawGeometry& geometry) {
  const MapColumns columns = ColumnsOf(geometry);
  if (AtBaseLevel(columns)) return BaseLevelColumns(span.first, span.last, columns);
  const int64_t from = XOf(span.first, geometry.first, geometry.scale);
  const int64_t to = XOf(span.last, geometry.first, geometry.scale);
  return {from, to == from ? from : to - 1};
}

}  // namespace

void TrackPainter::PaintModel(const GeneModel& model, Pixel pixel, int64_t rowTop, int height,
                              Strip& strip) const {
  const int64_t middle = rowTop + height / 2;
  const int line = std::max(1, height / 10);
  const int arm = std::max(2, height / 5);
  const int64_t spacing = std::max(8, height / 2);
  // The intron line under everything, with chevrons along the strand in the gaps between exons.
  const auto [lineFrom, lineTo] =
      StretchColumns(NtSpan{model.exons.front().first, model.exons.back().last}, fGeometry);
  FillBox(strip, lineFrom, lineTo, middle - line / 2, middle - line / 2 + line, pixel);
  for (size_t i = 0; model.strand != 0 && i + 1 < model.exons.size(); ++i) {
    const int64_t gapFrom = StretchColumns(model.exons[i], fGeometry).second + 1;
    const int64_t gapTo = StretchColumns(model.exons[i + 1], fGeometry).first - 1;
    for (int64_t tip = gapFrom + spacing / 2 + arm; tip + arm <= gapTo; tip += spacing) {
      for (int d = 0; d <= arm; ++d) {
        const int64_t x = model.strand == '+' ? tip - d : tip - arm + d;
        FillBox(strip, x, x, middle - d - 1, middle - d, pixel);
        FillBox(strip, x, x, middle + d - 1, middle + d, pixel);
      }
    }
  }
  // Exons: what lies outside the coding part lower, the coding part (or a whole exon of a
  // transcript that codes for nothing) the row's full height.
  const int64_t lowerTop = rowTop + height / 4;
  const int64_t lowerBottom = rowTop + height - height / 4;
  for (const NtSpan& exon : model.exons) {
    NtSpan full = exon;
    if (model.coding) {
      const auto [from, to] = StretchColumns(exon, fGeometry);
      FillBox(strip, from, to, lowerTop, lowerBottom, pixel);
      full = NtSpan{std::max(exon.first, model.coding->first),
                    std::min(exon.last, model.coding->last)};
      if (full.first > full.last) continue;
    }
    const auto [from, to] = StretchColumns(full, fGeometry);
    FillBox(strip, from, to, rowTop, rowTop + height, pixel);
  }
}

}  // namespace strandelia
