#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "tracks/TrackRows.h"

namespace strandelia {

// Hands take the whole line of each row starting at offsets (ascending), as UTF-8, in their
// order, reading only the parts of the file that hold them. False when the file is not the
// version the rows were parsed from or cannot be read, whatever was handed out by then.
bool ReadRowLines(const TrackRows& rows, const std::string& nativePath,
                  std::span<const uint64_t> offsets,
                  const std::function<void(std::string_view)>& take);

}  // namespace strandelia
