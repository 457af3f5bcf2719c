/*
 * Finds the features of a display row that lie in a band over a nucleotide range and turns them
 * into map labels or tooltip lines. RowsIn is the shared search: it walks the band's lane layout
 * when the picture has lanes for that band, and otherwise asks RowsOverlapping. In both cases it
 * stops at a limit and reports whether more matched. FeatureLabelsOf and FeaturesAt then read each
 * found row's text with RowTextReader and add exons or the part of a gene model.
 */
#include "viewer/FeatureLookup.h"

#include <algorithm>

#include "map/ModelsInView.h"
#include "map/TrackLanes.h"
#include "tracks/RowText.h"
#include "tracks/RowsOverlapping.h"

namespace strandelia {
namespace {

// A row of the map's labels or readout with its lane.
struct LanedRow {
  RowRef ref;
  int lane = 0;
};

// The rows of display row k of band n over nucleotides [first, last], at most limit of them and
// whether there are more; in lane (unless it is none) where the band spreads them.
std::vector<LanedRow> RowsIn(const MapPicture& picture, const TrackRows& rows, int k, int n,
                             int64_t first, int64_t last, std::optional<int> lane, size_t limit,
                             bool& more) {
  std::vector<LanedRow> found;
  const std::shared_ptr<const TrackLanes> lanes = picture.LanesOf(k);
  if (const BandLanes* band = lanes ? lanes->Band(n) : nullptr) {
    more = false;
    // One lane's rows, or all of them; a point below the last lane is in none.
    size_t begin = 0;
    size_t end = band->rows.size();
    if (lane) {
      // more is already false here, so an out-of-range lane yields no rows and no "more".
      if (*lane < 0 || *lane >= band->lanes) return found;
      // Lane i owns band rows laneStarts[i] up to, but excluding, laneStarts[i + 1]; for lane 1
      // with laneStarts {0, 4, 9}, those are rows 4 to 8.
      begin = band->laneStarts[static_cast<size_t>(*lane)];
      end = band->laneStarts[static_cast<size_t>(*lane) + 1];
    }
    for (size_t i = begin; i < end; ++i) {
      const LanePlace& place = band->rows[i];
      const RowBlock& block = rows.blocks[place.ref.block];
      // A row's start and end may come in either order; min and max give its span.
      const int64_t low = std::min(block.starts[place.ref.row], block.ends[place.ref.row]);
      const int64_t high = std::max(block.starts[place.ref.row], block.ends[place.ref.row]);
      // The overlap is inclusive: a row ending exactly at first still counts.
      if (high < first || low > last) continue;
      // The check comes before the push, so more is set only when a row beyond the limit also
      // overlaps; with limit 5, the sixth match sets it.
      if (found.size() == limit) {
        more = true;
        break;
      }
      found.push_back({place.ref, place.lane});
    }
    return found;
  }
  const OverlappingRows overlapping = RowsOverlapping(rows, n, first, last, limit);
  more = overlapping.more;
  // Without lanes every row is put in lane 0, and the lane argument plays no part.
  for (const RowRef& ref : overlapping.rows) found.push_back({ref, 0});
  return found;
}

}  // namespace

std::vector<FeatureLabel> FeatureLabelsOf(const MapPicture& picture,
                                          const std::vector<std::string>& trackFiles, int firstBand,
                                          int lastBand) {
  std::vector<FeatureLabel> labels;
  const DrawGeometry& geometry = picture.Geometry();
  // No labels at all unless ShowsNucleotides holds for the picture's geometry.
  if (!ShowsNucleotides(geometry)) return labels;
  for (int k = 0; k < static_cast<int>(trackFiles.size()); ++k) {
    const std::shared_ptr<const TrackRows> rows = picture.RowsOf(k);
    // A graph's rows are strokes of a curve, never named.
    if (!rows || rows->kind == TrackKind::Graph || trackFiles[static_cast<size_t>(k)].empty()) {
      continue;
    }
    const std::shared_ptr<const TrackLanes> lanes = picture.LanesOf(k);
    // Squished lanes are too thin for a name.
    if (lanes && lanes->Mode() == TrackMode::Squished) continue;
    RowTextReader reader(*rows, trackFiles[static_cast<size_t>(k)]);
    const std::shared_ptr<const ModelsInView> models = picture.ModelsOf(k);
    for (int n = firstBand; n <= lastBand; ++n) {
      bool more = false;
      const std::vector<LanedRow> found =
          RowsIn(picture, *rows, k, n, geometry.first, geometry.last, std::nullopt,
                 kMostLabelledRows, more);
      // A band with more matching rows than the limit gets no labels for this display row, not a
      // partial set.
      if (more) continue;
      for (const LanedRow& laned : found) {
        const RowRef& ref = laned.ref;
        const std::optional<std::string> line = reader.Line(ref);
        // Rows whose text the reader cannot give are left unlabelled.
        if (!line) continue;
        const RowBlock& block = rows->blocks[ref.block];
        RowLabel named = LabelOfRow(*rows, *line);
        FeatureLabel& label =
            labels.emplace_back(FeatureLabel{n,
                                             k,
                                             std::min(block.starts[ref.row], block.ends[ref.row]),
                                             std::max(block.starts[ref.row], block.ends[ref.row]),
                                             std::move(named.name),
                                             named.strand,
                                             {},
                                             laned.lane});
        // Only rows with a gene model get exons; the others keep the empty list.
        if (const GeneModel* model = models ? models->Find(ref) : nullptr) {
          for (const NtSpan& exon : model->exons) label.exons.emplace_back(exon.first, exon.last);
        }
      }
    }
  }
  return labels;
}

std::vector<std::string> FeaturesAt(const MapPicture& picture, const std::string& trackFile, int k,
                                    int n, int lane, int64_t first, int64_t last) {
  std::vector<std::string> lines;
  const std::shared_ptr<const TrackRows> rows = picture.RowsOf(k);
  if (!rows || trackFile.empty()) return lines;
  bool more = false;
  const std::vector<LanedRow> found =
      RowsIn(picture, *rows, k, n, first, last, lane, kMostDescribedRows, more);
  RowTextReader reader(*rows, trackFile);
  const std::shared_ptr<const ModelsInView> models = picture.ModelsOf(k);
  for (const LanedRow& laned : found) {
    if (const std::optional<std::string> line = reader.Line(laned.ref)) {
      std::string text = DescribeRow(*rows, *line);
      // A row drawn with its structure says which part of it lies there.
      if (const GeneModel* model = models ? models->Find(laned.ref) : nullptr) {
        if (const std::string part = PartOfModel(*model, first, last); !part.empty()) {
          text += ", " + part;
        }
      }
      lines.push_back(std::move(text));
      // Details follow each line only when at most three rows were found; since the limit is five,
      // a list ending in "and more" never has them.
      if (found.size() <= kMostDetailedRows) {
        for (std::string& detail : DetailsOfRow(*rows, *line)) lines.push_back("  " + detail);
      }
    }
  }
  if (more) lines.push_back("and more");
  return lines;
}

}  // namespace strandelia
