#pragma once

#include <cstdint>
#include <string_view>

#include "base/ByteScan.h"

namespace strandelia {

namespace row_head {

// Up to nine digits: a plain decimal integer that cannot overflow. Returns where the digits
// stop, or null when there are none or too many.
inline const char* ReadDigits(const char* at, const char* end, int32_t& value) {
  if constexpr (bytescan::kWordDigits) {
    if (end - at >= 8) {
      const int count = bytescan::LeadingDigitCount(at);
      if (count == 0) return nullptr;
      if (count < 8) {
        value = static_cast<int32_t>(bytescan::DigitsValue(at, count));
        return at + count;
      }
      // Eight digits and perhaps a ninth: positions past ten million.
      const auto isDigitAt = [&](int i) {
        return at + i < end && static_cast<unsigned>(at[i] - '0') <= 9;
      };
      if (!isDigitAt(8)) {
        value = static_cast<int32_t>(bytescan::DigitsValue(at, 8));
        return at + 8;
      }
      if (isDigitAt(9)) return nullptr;
      value = static_cast<int32_t>(bytescan::DigitsValue(at, 8) * 10 +
                                   static_cast<uint32_t>(at[8] - '0'));
      return at + 9;
    }
  }
  uint32_t number = 0;
  const char* const from = at;
  for (; at < end; ++at) {
    const uint32_t digit = static_cast<uint32_t>(static_cast<unsigned char>(*at)) - '0';
    if (digit > 9) break;
    number = number * 10 + digit;
  }
  if (at == from || at - from > 9) return nullptr;
  value = static_cast<int32_t>(number);
  return at;
}

// Nearly every row starts "id TAB digits TAB digits" followed by a TAB or its end: read in one
// pass, with what splitting and reading the integers would give. False for anything else.
inline bool ReadPlainHead(std::string_view row, std::string_view& id, int32_t& start,
                          int32_t& end) {
  const char* const stop = row.data() + row.size();
  const char* at = row.data();
  while (at < stop && *at != '\t') ++at;
  if (at == stop) return false;
  id = std::string_view(row.data(), static_cast<size_t>(at - row.data()));
  at = ReadDigits(at + 1, stop, start);
  if (at == nullptr || at == stop || *at != '\t') return false;
  at = ReadDigits(at + 1, stop, end);
  return at != nullptr && (at == stop || *at == '\t');
}

// Any other row, split at TABs and each integer read in full.
bool ReadSplit(std::string_view row, std::string_view& id, int32_t& start, int32_t& end);

}  // namespace row_head

// The first three fields of a data row: the id, then the start and end read as integer texts
// (0 when a field is no integer), exactly as splitting the row at TABs and reading each field
// would give them. False for a row of fewer than three fields.
inline bool ReadRowHead(std::string_view row, std::string_view& id, int32_t& start, int32_t& end) {
  return row_head::ReadPlainHead(row, id, start, end) || row_head::ReadSplit(row, id, start, end);
}

}  // namespace strandelia
