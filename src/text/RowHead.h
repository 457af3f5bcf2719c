#pragma once

#include <cstdint>
#include <string_view>

namespace strandelia {

// The first three fields of a data row: the id, then the start and end read as integer texts
// (0 when a field is no integer), exactly as splitting the row at TABs and reading each field
// would give them. False for a row of fewer than three fields.
bool ReadRowHead(std::string_view row, std::string_view& id, int32_t& start, int32_t& end);

}  // namespace strandelia
