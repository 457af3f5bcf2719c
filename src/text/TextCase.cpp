/*
 * Compares and trims text, handling ASCII directly and passing anything else to ICU. CompareText
 * orders text with one case-insensitive collator, created on first use from the default locale.
 * SameText tests equality by case folding, not through that collator.
 */
#include "text/TextCase.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <memory>

namespace strandelia {
namespace {

bool IsAscii(std::string_view text) {
  for (unsigned char c : text) {
    if (c >= 0x80) return false;
  }
  return true;
}

icu::StringPiece Piece(std::string_view text) {
  return icu::StringPiece(text.data(), static_cast<int32_t>(text.size()));
}

char LowerAsciiLetter(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

icu::Collator* CaseInsensitiveCollator() {
  static std::unique_ptr<icu::Collator> collator = [] {
    UErrorCode status = U_ZERO_ERROR;
    // ICU stands en_US_POSIX in for the C and POSIX locales, and its collation ranks upper case
    // before all lower case as a primary difference, which no strength setting can ignore.
    icu::Locale locale = icu::Locale::getDefault();
    if (std::string_view(locale.getVariant()) == "POSIX") locale = icu::Locale::getRoot();
    std::unique_ptr<icu::Collator> c(icu::Collator::createInstance(locale, status));
    if (U_FAILURE(status) || !c) {
      status = U_ZERO_ERROR;
      c.reset(icu::Collator::createInstance(icu::Locale::getRoot(), status));
    }
    // Secondary strength ignores letter case but still tells accents apart, so "Abc" equals "abc"
    // but not "àbc".
    if (c) c->setStrength(icu::Collator::SECONDARY);
    return c;
  }();
  return collator.get();
}

}  // namespace

std::string_view Trim(std::string_view text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && static_cast<unsigned char>(text[begin]) <= 32) ++begin;
  while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 32) --end;
  return text.substr(begin, end - begin);
}

std::string LowerAZ(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = LowerAsciiLetter(c);
  return result;
}

bool SameText(std::string_view a, std::string_view b) {
  // On the ASCII path only A to Z differ by case, so equal lengths and byte-by-byte lowering
  // decide.
  if (IsAscii(a) && IsAscii(b)) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      if (LowerAsciiLetter(a[i]) != LowerAsciiLetter(b[i])) return false;
    }
    return true;
  }
  icu::UnicodeString ua = icu::UnicodeString::fromUTF8(Piece(a));
  icu::UnicodeString ub = icu::UnicodeString::fromUTF8(Piece(b));
  return ua.caseCompare(ub, U_FOLD_CASE_DEFAULT) == 0;
}

int CompareText(std::string_view a, std::string_view b) {
  icu::Collator* collator = CaseInsensitiveCollator();
  // When neither locale gave a collator, ordering falls back to comparing bytes after lowering A
  // to Z.
  if (collator == nullptr) {
    const std::string la = LowerAZ(a);
    const std::string lb = LowerAZ(b);
    return la.compare(lb);
  }
  UErrorCode status = U_ZERO_ERROR;
  const UCollationResult r = collator->compareUTF8(Piece(a), Piece(b), status);
  // The collator's three results are mapped to -1, 0 and 1.
  return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}

std::string StripAmpersands(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (char c : text) {
    if (c != '&') result.push_back(c);
  }
  return result;
}

}  // namespace strandelia
