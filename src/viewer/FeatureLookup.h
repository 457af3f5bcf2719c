#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "figures/MapWords.h"
#include "map/MapPicture.h"

namespace strandelia {

// Rows of one band's track row that are named on the map, at most this many: more would not
// leave room for their names.
constexpr size_t kMostLabelledRows = 100;
// Rows a tooltip describes before it says there are more.
constexpr size_t kMostDescribedRows = 5;

// The labels of the features drawn in bands [firstBand, lastBand] of the picture, for every
// display row whose visible rows are few enough. trackFiles[k] is the file of display row k,
// empty when there is none.
std::vector<FeatureLabel> FeatureLabelsOf(const MapPicture& picture,
                                          const std::vector<std::string>& trackFiles, int firstBand,
                                          int lastBand);

// Rows whose details a tooltip lists under each of them, when no more lie under the pointer.
constexpr size_t kMostDetailedRows = 3;

// A line for each feature of display row k of band n over nucleotides [first, last], followed by
// its details indented by two blanks when the features are few, and one saying there are more
// when there are.
// In a band where the row is spread into lanes, only the features of lane are listed.
std::vector<std::string> FeaturesAt(const MapPicture& picture, const std::string& trackFile, int k,
                                    int n, int lane, int64_t first, int64_t last);

}  // namespace strandelia
