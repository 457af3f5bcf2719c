/*
 * Cuts separated text into fields given as views into the caller's text, so the text must outlive
 * them. SplitFields and SplitFirstFields both run ForEachField and stop it by returning false from
 * their callback. CountFields and SplitWords count fields or find blank-separated words without
 * making any copies.
 */
#include "base/Fields.h"

#include <algorithm>

namespace strandelia {

void SplitFields(std::string_view text, char separator, std::vector<std::string_view>& out) {
  // Clearing keeps the vector's capacity for the next row.
  out.clear();
  ForEachField(text, separator, [&](std::string_view field) {
    out.push_back(field);
    return true;
  });
}

std::vector<std::string_view> SplitFields(std::string_view text, char separator) {
  std::vector<std::string_view> out;
  SplitFields(text, separator, out);
  return out;
}

size_t SplitFirstFields(std::string_view text, char separator, std::string_view* out,
                        size_t count) {
  size_t found = 0;
  // The guard is needed: without it the callback would write out[0] before any comparison with
  // count. Returning false once count fields are stored stops the walk.
  if (count == 0) return 0;
  ForEachField(text, separator, [&](std::string_view field) {
    out[found++] = field;
    return found < count;
  });
  return found;
}

size_t CountFields(std::string_view text, char separator, size_t limit) {
  if (text.empty() || limit == 0) return 0;
  // Starts at 1 because n separators make n + 1 fields.
  size_t count = 1;
  size_t at = 0;
  for (; at + sizeof(bytescan::Word) <= text.size() && count < limit;
       at += sizeof(bytescan::Word)) {
    // A whole word is counted at once, so the count can pass limit. With limit 2 and three
    // separators in one word it reaches 4, and the min below brings it back to 2.
    count += bytescan::MarkedCount(bytescan::Matches(bytescan::Load(text.data() + at), separator));
  }
  for (; at < text.size() && count < limit; ++at) {
    if (text[at] == separator) ++count;
  }
  return std::min(count, limit);
}

std::string_view NameOf(std::string_view line) {
  const size_t eq = line.find('=');
  return eq == std::string_view::npos ? std::string_view() : line.substr(0, eq);
}

std::vector<std::string_view> SplitWords(std::string_view text, size_t limit) {
  constexpr std::string_view kBlanks = " \t";
  std::vector<std::string_view> words;
  for (size_t at = text.find_first_not_of(kBlanks);
       at != std::string_view::npos && words.size() < limit;) {
    // When no blank follows, find gives npos and the min turns it into the end of text.
    const size_t end = std::min(text.find_first_of(kBlanks, at), text.size());
    words.push_back(text.substr(at, end - at));
    at = text.find_first_not_of(kBlanks, end);
  }
  return words;
}

}  // namespace strandelia
