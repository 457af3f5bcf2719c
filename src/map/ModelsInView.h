#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "map/TrackPainter.h"
#include "tracks/GeneModel.h"
#include "tracks/RowsOverlapping.h"

namespace strandelia {

// A row's structure is shown once it is this many columns wide; a narrower row is a plain span.
constexpr int64_t kNarrowestModelColumns = 8;
// Bands with more rows than this in view show every row as a plain span, as their names are not
// shown either: the structure of so many rows is never read.
constexpr size_t kMostModelledRows = 100;

// The models of a track's rows that one drawing shows with their structure.
class ModelsInView {
 public:
  // The model of a row, or null for a row drawn as a plain span.
  const GeneModel* Find(RowRef ref) const;
  // Whether any of rows [begin, end) of a block has a model here.
  bool AnyIn(size_t block, size_t begin, size_t end) const;
  void Add(RowRef ref, GeneModel model);
  bool Empty() const { return fModels.empty(); }

 private:
  std::map<std::pair<size_t, size_t>, GeneModel> fModels;
};

// The models read for one version of a track file, kept between drawings so that a pan reads only
// the rows that came into view.
class ModelCache {
 public:
  // The model of a row of rows, read with read(ref) unless known; rows of another version
  // start the cache afresh.
  template <class Read>
  const std::optional<GeneModel>& Of(const TrackRows& rows, RowRef ref, const Read& read) {
    // Bounded, as a pan along a large track brings ever more rows into view.
    if (!(fSource == rows.source) || fModels.size() >= kMostKept) {
      fSource = rows.source;
      fModels.clear();
    }
    const auto key = std::make_pair(ref.block, ref.row);
    auto found = fModels.find(key);
    if (found == fModels.end()) found = fModels.emplace(key, read(ref)).first;
    return found->second;
  }

 private:
  static constexpr size_t kMostKept = 100000;
  FileIdentity fSource;
  std::map<std::pair<size_t, size_t>, std::optional<GeneModel>> fModels;
};

// The models a drawing of geometry shows, of a track whose rows carry them (CarriesModels), read
// from its file at nativePath: rows at least kNarrowestModelColumns wide in bands of at most
// kMostModelledRows rows in view. Null when there are none.
std::shared_ptr<const ModelsInView> ReadModelsInView(const TrackRows& rows,
                                                     const std::string& nativePath,
                                                     const DrawGeometry& geometry,
                                                     int chromosomeCount, ModelCache& cache);

}  // namespace strandelia
