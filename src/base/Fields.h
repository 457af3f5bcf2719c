#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/ByteScan.h"

namespace strandelia {

// Cuts text at every separator: n separators give n + 1 fields, adjacent separators an empty
// field, and an empty text no fields at all. The fields are views into text; out is reused.
void SplitFields(std::string_view text, char separator, std::vector<std::string_view>& out);

std::vector<std::string_view> SplitFields(std::string_view text, char separator);

// The first fields only, as SplitFields would give them: fills out[0..] with at most count fields
// and returns how many there were (fewer when the text has fewer).
size_t SplitFirstFields(std::string_view text, char separator, std::string_view* out, size_t count);

// Hands every field SplitFields would give to emit, in order, until emit returns false; nothing
// is kept, so a line of millions of fields costs no memory.
template <class Emit>
void ForEachField(std::string_view text, char separator, Emit emit) {
  if (text.empty()) return;
  const char* const data = text.data();
  const size_t size = text.size();
  size_t fieldStart = 0;
  size_t at = 0;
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
  emit(std::string_view(data + fieldStart, size - fieldStart));
}

// The words of text, in order: the runs of bytes between blanks and TABs; only the first limit.
std::vector<std::string_view> SplitWords(std::string_view text, size_t limit = SIZE_MAX);

// Number of fields SplitFields would give, without building them, counted no further than limit:
// whether a row has enough fields is known without reading all of it.
size_t CountFields(std::string_view text, char separator, size_t limit = SIZE_MAX);

// What follows the last TAB of a row, or the whole row without one.
inline std::string_view LastField(std::string_view row) {
  const size_t tab = row.rfind('\t');
  return tab == std::string_view::npos ? row : row.substr(tab + 1);
}

// The text before the first "=" (the whole text's name is empty when it has no "=").
std::string_view NameOf(std::string_view line);

}  // namespace strandelia
