/*
 * Maps names to integers without regard to letter case by storing each name under its case-folded
 * key. Short ASCII names are folded in a stack buffer by lowering A to Z. Other names go through
 * ICU case folding, which lowers ASCII the same way, so both paths give the same key.
 */
#include "text/NameIndex.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace strandelia {
namespace {

// ASCII names (nearly all ids) are folded into a small buffer without allocating.
bool FoldAscii(std::string_view text, char* buffer, size_t capacity) {
  if (text.size() > capacity) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (static_cast<unsigned char>(c) >= 0x80) return false;
    buffer[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
  }
  return true;
}

}  // namespace

std::string FoldCase(std::string_view text) {
  char buffer[256];
  if (FoldAscii(text, buffer, sizeof buffer)) return std::string(buffer, text.size());
  icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(
      icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  std::string folded;
  unicode.foldCase(U_FOLD_CASE_DEFAULT).toUTF8String(folded);
  return folded;
}

void NameIndex::Add(std::string_view name, int value) {
  // try_emplace keeps the first value: after adding "clRed" and then "CLRED", the first value
  // stays, since both fold to "clred".
  fIndex.try_emplace(FoldCase(name), value);
}

std::optional<int> NameIndex::Find(std::string_view name) const {
  char buffer[256];
  const auto found = FoldAscii(name, buffer, sizeof buffer)
                         ? fIndex.find(std::string_view(buffer, name.size()))
                         : fIndex.find(std::string_view(FoldCase(name)));
  if (found == fIndex.end()) return std::nullopt;
  return found->second;
}

}  // namespace strandelia
