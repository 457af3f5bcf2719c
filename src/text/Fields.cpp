#include "text/Fields.h"

#include <cstring>

namespace strandelia {

void SplitFields(std::string_view text, char separator, std::vector<std::string_view>& out) {
  out.clear();
  if (text.empty()) return;
  const char* begin = text.data();
  const char* end = begin + text.size();
  for (;;) {
    const void* hit = std::memchr(begin, separator, static_cast<size_t>(end - begin));
    if (hit == nullptr) {
      out.emplace_back(begin, static_cast<size_t>(end - begin));
      return;
    }
    const char* at = static_cast<const char*>(hit);
    out.emplace_back(begin, static_cast<size_t>(at - begin));
    begin = at + 1;
  }
}

std::vector<std::string_view> SplitFields(std::string_view text, char separator) {
  std::vector<std::string_view> out;
  SplitFields(text, separator, out);
  return out;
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
