/*
 * Gathers, for one drawing, the gene models of the track rows that are shown with their structure,
 * keyed by block and row. ReadModelsInView walks each chromosome band and skips any band with more
 * than kMostModelledRows rows in view. It keeps rows that are wide enough and asks the per-file
 * ModelCache for each one. The cache reads a row's line from the file only when it does not
 * already hold that row. While painting, Find and AnyIn answer lookups.
 */
#include "map/ModelsInView.h"

#include <algorithm>

#include "geometry/MapGeometry.h"
#include "tracks/RowText.h"

namespace strandelia {

const GeneModel* ModelsInView::Find(RowRef ref) const {
  const auto found = fModels.find({ref.block, ref.row});
  return found == fModels.end() ? nullptr : &found->second;
}

// lower_bound finds the first kept row at or after (block, begin), which lies in range only if it
// has the same block and comes before end. With (2,5) kept, AnyIn(2,3,6) is true and AnyIn(2,3,5)
// is false.
bool ModelsInView::AnyIn(size_t block, size_t begin, size_t end) const {
  const auto found = fModels.lower_bound({block, begin});
  return found != fModels.end() && found->first.first == block && found->first.second < end;
}

void ModelsInView::Add(RowRef ref, GeneModel model) {
  // A second Add for the same row replaces the earlier model.
  fModels.insert_or_assign({ref.block, ref.row}, std::move(model));
}

std::shared_ptr<const ModelsInView> ReadModelsInView(const TrackRows& rows,
                                                     const std::string& nativePath,
                                                     const DrawGeometry& geometry,
                                                     int chromosomeCount, ModelCache& cache) {
  if (!ShowsNucleotides(geometry) || !CarriesModels(rows)) return nullptr;
  // The reader opens on the first cache miss only, so a view whose rows are all cached never opens
  // the file.
  std::optional<RowTextReader> reader;
  const auto read = [&](RowRef ref) -> std::optional<GeneModel> {
    if (!reader) reader.emplace(rows, nativePath);
    const std::optional<std::string> line = reader->Line(ref);
    return line ? ModelOfRow(rows, *line) : std::nullopt;
  };
  auto models = std::make_shared<ModelsInView>();
  for (int n = 1; n <= chromosomeCount; ++n) {
    const OverlappingRows found =
        RowsOverlapping(rows, n, geometry.first, geometry.last, kMostModelledRows);
    // The whole band is skipped, so its rows are drawn as plain spans.
    if (found.more) continue;
    for (const RowRef& ref : found.rows) {
      const RowBlock& block = rows.blocks[ref.block];
      const int64_t start = block.starts[ref.row];
      const int64_t end = block.ends[ref.row];
      // A row written end first is drawn nowhere.
      if (ColumnOf(end, ColumnsOf(geometry)) - ColumnOf(start, ColumnsOf(geometry)) <
          kNarrowestModelColumns) {
        continue;
      }
      const std::optional<GeneModel>& model = cache.Of(rows, ref, read);
      if (model) models->Add(ref, *model);
    }
  }
  if (models->Empty()) return nullptr;
  return models;
}

}  // namespace strandelia
