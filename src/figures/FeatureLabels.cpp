#include "figures/FeatureLabels.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

#include "geometry/NucleotideAxis.h"

namespace strandelia {
namespace {

constexpr Pixel kStrandColour = PixelFromRgb(255, 255, 255);
constexpr Pixel kLabelBackground = PixelFromRgb(255, 255, 255);

// A feature as it lies on the canvas.
struct Placed {
  double left;
  double right;
  const FeatureLabel* label;
  // Where its exons lie, when it is drawn with its structure.
  std::vector<std::pair<double, double>> exons;
};

// Chevrons pointing the strand's way along the middle of [left, right], when it is at least two
// of them wide.
void MarkStrand(FigureCanvas& canvas, char strand, double left, double right, double top,
                double height) {
  const double arm = height * 0.2;
  const double step = height * 0.6;
  if (right - left < 2 * step) return;
  const double middle = top + height / 2;
  const double direction = strand == '+' ? 1 : -1;
  for (double x = left + step / 2; x + arm <= right - step / 4; x += step) {
    const double tip = x + direction * arm / 2;
    const double back = x - direction * arm / 2;
    canvas.Line(back, middle - arm, tip, middle, 1, kStrandColour);
    canvas.Line(tip, middle, back, middle + arm, 1, kStrandColour);
  }
}

// The strand of a feature marked along it, or along each of its exons.
void MarkStrand(FigureCanvas& canvas, const Placed& feature, double top, double height) {
  if (feature.exons.empty()) {
    MarkStrand(canvas, feature.label->strand, feature.left, feature.right, top, height);
    return;
  }
  for (const auto& [left, right] : feature.exons) {
    MarkStrand(canvas, feature.label->strand, std::max(left, feature.left),
               std::min(right, feature.right), top, height);
  }
}

// One display row of one band: features left to right, each named where its room allows.
void LabelRow(FigureCanvas& canvas, std::vector<Placed>& row, double top, double height,
              double mapLeft, double mapRight, double size) {
  std::sort(row.begin(), row.end(),
            [](const Placed& a, const Placed& b) { return a.left < b.left; });
  const double gap = size * 0.3;
  double freeFrom = mapLeft;  // right edge of the last feature or label
  for (size_t i = 0; i < row.size(); ++i) {
    const Placed& feature = row[i];
    if (feature.label->strand != 0) MarkStrand(canvas, feature, top, height);
    const double nextLeft = i + 1 < row.size() ? row[i + 1].left : mapRight;
    const double width = canvas.TextWidth(feature.label->name, size);
    const double baseline = CentredBaseline(top, height, size);
    double x = -1;
    if (feature.right + gap + width + gap <= std::min(nextLeft, mapRight)) {
      x = feature.right + gap;
    } else if (feature.left - gap - width - gap >= std::max(freeFrom, mapLeft)) {
      x = feature.left - gap - width;
    }
    freeFrom = std::max(freeFrom, feature.right);
    if (feature.label->name.empty() || x < 0) continue;
    canvas.FillRect(x - 1, top + 1, width + 2, height - 2, kLabelBackground);
    canvas.Text(x, baseline, feature.label->name, size, TextAnchor::Start, kWordsColour);
    freeFrom = std::max(freeFrom, x + width);
  }
}

}  // namespace

void DrawFeatureLabels(FigureCanvas& canvas, const MapSubject& subject, int mapColumns,
                       const WordsPlacement& at, double visibleTop, double visibleBottom) {
  if (mapColumns <= 0 || subject.last < subject.first || subject.labels.empty()) return;
  const MapLayout layout = LayoutOf(subject);
  const NucleotideAxis axis = ColumnAxis(subject, mapColumns);
  const double mapRight = at.left + axis.Width() * at.xScale;
  // Labels by band, display row and lane.
  std::map<std::tuple<int, int, int>, std::vector<Placed>> rows;
  const auto leftOf = [&](int64_t p) {
    return at.left + static_cast<double>(axis.Column(p)) * at.xScale;
  };
  for (const FeatureLabel& label : subject.labels) {
    const double left = leftOf(label.start);
    const double right = leftOf(label.end) + at.xScale;
    // The visible range may reach past the last whole column, where nothing is drawn.
    if (left >= mapRight || right <= at.left) continue;
    Placed placed{std::max(left, at.left), std::min(right, mapRight), &label, {}};
    for (const auto& [first, last] : label.exons) {
      placed.exons.emplace_back(leftOf(first), leftOf(last) + at.xScale);
    }
    rows[{label.chromosome, label.row, label.lane}].push_back(std::move(placed));
  }
  for (auto& [where, row] : rows) {
    const auto [n, k, lane] = where;
    const double laneHeight = layout.LaneHeight(k);
    const double height = laneHeight * at.yScale;
    const double size = std::min(at.fontSize, height * 0.8);
    const double top =
        at.top + (static_cast<double>(layout.RowTop(n, k)) + lane * laneHeight) * at.yScale;
    if (top + height <= visibleTop || top >= visibleBottom) continue;
    LabelRow(canvas, row, top, height, at.left, mapRight, size);
  }
}

}  // namespace strandelia
