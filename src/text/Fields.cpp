/*
 * Cuts text into fields at one separator, and each field is a view into the caller's text.
 * ScanFields does all the cutting, a whole word at a time and then byte by byte, and hands each
 * field to a callback that may stop it. SplitFields and SplitFirstFields both use it, and
 * CountFields counts separators so that its total matches.
 */
#include "text/Fields.h"

#include "text/ByteScan.h"

namespace strandelia {

namespace {

// Hands every field to emit, in order, until emit returns false.
template <class Emit>
void ScanFields(std::string_view text, char separator, Emit emit) {
  if (text.empty()) return;
  const char* const data = text.data();
  const size_t size = text.size();
  size_t fieldStart = 0;
  size_t at = 0;
  // Whole words come first, and each separator marked in the mask ends a field. The shorter tail
  // is scanned byte by byte below, with fieldStart carried over.
  for (; at + sizeof(bytescan::Word) <= size; at += sizeof(bytescan::Word)) {
    for (bytescan::Word mask = bytescan::Matches(bytescan::Load(data + at), separator); mask != 0;
         mask = bytescan::WithoutFirst(mask)) {
      const size_t end = at + bytescan::FirstMarked(mask);
      if (!emit(std::string_view(data + fieldStart, end - fieldStart))) return;
      fieldStart = end + 1;
    }
  }
  for (; at < size; ++at) {
    if (data[at] != separator) continue;
    if (!emit(std::string_view(data + fieldStart, at - fieldStart))) return;
    fieldStart = at + 1;
  }
  // The last field is always emitted, even when empty, so "a," gives "a" and "". It is skipped
  // only when emit stopped the scan.
  emit(std::string_view(data + fieldStart, size - fieldStart));
}

}  // namespace

void SplitFields(std::string_view text, char separator, std::vector<std::string_view>& out) {
  out.clear();
  ScanFields(text, separator, [&](std::string_view field) {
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
  if (count == 0) return 0;
  ScanFields(text, separator, [&](std::string_view field) {
    // out needs room for count entries. Returning false at the count-th field stops the scan, so
    // "a\tb\tc\td" with count 3 yields a, b and c and returns 3.
    out[found++] = field;
    return found < count;
  });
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
