#include "viewer/FeatureLookup.h"

#include <algorithm>

#include "map/ModelsInView.h"
#include "tracks/RowText.h"
#include "tracks/RowsOverlapping.h"

namespace strandelia {

std::vector<FeatureLabel> FeatureLabelsOf(const MapPicture& picture,
                                          const std::vector<std::string>& trackFiles, int firstBand,
                                          int lastBand) {
  std::vector<FeatureLabel> labels;
  const DrawGeometry& geometry = picture.Geometry();
  if (geometry.scale <= 0) return labels;
  for (int k = 0; k < static_cast<int>(trackFiles.size()); ++k) {
    const std::shared_ptr<const TrackRows> rows = picture.RowsOf(k);
    // A graph's rows are strokes of a curve, never named.
    if (!rows || rows->kind == TrackKind::Graph || trackFiles[static_cast<size_t>(k)].empty()) {
      continue;
    }
    RowTextReader reader(*rows, trackFiles[static_cast<size_t>(k)]);
    const std::shared_ptr<const ModelsInView> models = picture.ModelsOf(k);
    for (int n = firstBand; n <= lastBand; ++n) {
      const OverlappingRows found =
          RowsOverlapping(*rows, n, geometry.first, geometry.last, kMostLabelledRows);
      if (found.more) continue;
      for (const RowRef& ref : found.rows) {
        const std::optional<std::string> line = reader.Line(ref);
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
                                             {}});
        if (const GeneModel* model = models ? models->Find(ref) : nullptr) {
          for (const NtSpan& exon : model->exons) label.exons.emplace_back(exon.first, exon.last);
        }
      }
    }
  }
  return labels;
}

std::vector<std::string> FeaturesAt(const MapPicture& picture, const std::string& trackFile, int k,
                                    int n, int64_t first, int64_t last) {
  std::vector<std::string> lines;
  const std::shared_ptr<const TrackRows> rows = picture.RowsOf(k);
  if (!rows || trackFile.empty()) return lines;
  const OverlappingRows found = RowsOverlapping(*rows, n, first, last, kMostDescribedRows);
  RowTextReader reader(*rows, trackFile);
  const std::shared_ptr<const ModelsInView> models = picture.ModelsOf(k);
  for (const RowRef& ref : found.rows) {
    if (const std::optional<std::string> line = reader.Line(ref)) {
      std::string text = DescribeRow(*rows, *line);
      // A row drawn with its structure says which part of it lies there.
      if (const GeneModel* model = models ? models->Find(ref) : nullptr) {
        if (const std::string part = PartOfModel(*model, first, last); !part.empty()) {
          text += ", " + part;
        }
      }
      lines.push_back(std::move(text));
      if (found.rows.size() <= kMostDetailedRows) {
        for (std::string& detail : DetailsOfRow(*rows, *line)) lines.push_back("  " + detail);
      }
    }
  }
  if (found.more) lines.push_back("and more");
  return lines;
}

}  // namespace strandelia
