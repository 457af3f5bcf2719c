#include "text/Fields.h"

#include "text/ByteScan.h"

namespace strandelia {

void SplitFields(std::string_view text, char separator, std::vector<std::string_view>& out) {
  out.clear();
  if (text.empty()) return;
  const char* const data = text.data();
  const size_t size = text.size();
  size_t fieldStart = 0;
  size_t at = 0;
  for (; at + sizeof(bytescan::Word) <= size; at += sizeof(bytescan::Word)) {
    for (bytescan::Word mask = bytescan::Matches(bytescan::Load(data + at), separator); mask != 0;
         mask = bytescan::WithoutFirst(mask)) {
      const size_t end = at + bytescan::FirstMarked(mask);
      out.emplace_back(data + fieldStart, end - fieldStart);
      fieldStart = end + 1;
    }
  }
  for (; at < size; ++at) {
    if (data[at] != separator) continue;
    out.emplace_back(data + fieldStart, at - fieldStart);
    fieldStart = at + 1;
  }
  out.emplace_back(data + fieldStart, size - fieldStart);
}

std::vector<std::string_view> SplitFields(std::string_view text, char separator) {
  std::vector<std::string_view> out;
  SplitFields(text, separator, out);
  return out;
}

size_t SplitFirstFields(std::string_view text, char separator, std::string_view* out,
                        size_t count) {
  if (text.empty()) return 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  size_t found = 0;
  while (found < count) {
    const void* hit = std::memchr(begin, separator, static_cast<size_t>(end - begin));
    const char* at = hit == nullptr ? end : static_cast<const char*>(hit);
    out[found++] = std::string_view(begin, static_cast<size_t>(at - begin));
    if (hit == nullptr) break;
    begin = at + 1;
  }
  return found;
}

size_t CountFields(std::string_view text, char separator) {
  if (text.empty()) return 0;
  size_t count = 1;
  for (char c : text) {
    if (c == separator) ++count;
  }
  return count;
}

std::string_view NameOf(std::string_view line) {
  const size_t eq = line.find('=');
  return eq == std::string_view::npos ? std::string_view() : line.substr(0, eq);
}

}  // namespace strandelia
