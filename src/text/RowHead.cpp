#include "text/RowHead.h"

#include "text/ByteScan.h"
#include "text/Fields.h"
#include "text/IntegerText.h"

namespace strandelia {
namespace {

// Up to nine digits: a plain decimal integer that cannot overflow. Returns where the digits
// stop, or null when there are none or too many.
const char* ReadDigits(const char* at, const char* end, int32_t& value) {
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
bool ReadPlainHead(std::string_view row, std::string_view& id, int32_t& start, int32_t& end) {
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

}  // namespace

bool ReadRowHead(std::string_view row, std::string_view& id, int32_t& start, int32_t& end) {
  if (ReadPlainHead(row, id, start, end)) return true;
  std::string_view fields[3];
  if (SplitFirstFields(row, '\t', fields, 3) < 3) return false;
  id = fields[0];
  start = IntegerOr(fields[1], 0);
  end = IntegerOr(fields[2], 0);
  return true;
}

}  // namespace strandelia
