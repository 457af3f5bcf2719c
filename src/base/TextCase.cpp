#include "base/TextCase.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <memory>

#include "base/ByteScan.h"
#include "base/Encoding.h"

namespace strandelia {
namespace {

// The end of the valid UTF-8 that starts at from.
size_t ValidUtf8End(std::string_view text, size_t from) {
  while (from < text.size()) {
    const size_t length = Utf8SequenceAt(text, from);
    if (length == 0) break;
    from += length;
  }
  return from;
}

// Marks a byte that is no valid UTF-8: 0xFF never occurs in UTF-8.
constexpr char kInvalidByteMark = '\xFF';

bool IsAscii(std::string_view text) {
  return !bytescan::AnyHighBit(text.data(), text.size());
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
    if (c) c->setStrength(icu::Collator::SECONDARY);
    return c;
  }();
  return collator.get();
}

// Case folding maps each character on its own, so a run of ASCII, which folds to itself but for
// A to Z, skips the round trip through UTF-16: a name may be as long as its file.
void AppendFolded(std::string_view valid, std::string& folded) {
  size_t at = 0;
  while (at < valid.size()) {
    const bool ascii = static_cast<unsigned char>(valid[at]) < 0x80;
    size_t end = at;
    while (end < valid.size() && (static_cast<unsigned char>(valid[end]) < 0x80) == ascii) ++end;
    if (ascii) {
      folded += LowerAZ(valid.substr(at, end - at));
    } else {
      icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(Piece(valid.substr(at, end - at)));
      unicode.foldCase(U_FOLD_CASE_DEFAULT).toUTF8String(folded);
    }
    at = end;
  }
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

bool FoldAscii(std::string_view text, char* buffer, size_t capacity) {
  if (text.size() > capacity) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (static_cast<unsigned char>(c) >= 0x80) return false;
    buffer[i] = LowerAsciiLetter(c);
  }
  return true;
}

std::string FoldCase(std::string_view text) {
  if (IsAscii(text)) return LowerAZ(text);
  std::string folded;
  folded.reserve(text.size());
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = ValidUtf8End(text, at);
    if (end > at) {
      AppendFolded(text.substr(at, end - at), folded);
      at = end;
    }
    if (at < text.size()) {
      folded += kInvalidByteMark;
      folded += text[at++];
    }
  }
  return folded;
}

bool SameText(std::string_view a, std::string_view b) {
  if (IsAscii(a) && IsAscii(b)) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      if (LowerAsciiLetter(a[i]) != LowerAsciiLetter(b[i])) return false;
    }
    return true;
  }
  return FoldCase(a) == FoldCase(b);
}

int CompareText(std::string_view a, std::string_view b) {
  const int r = CollationKey(a).compare(CollationKey(b));
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

std::string CollationKey(std::string_view text) {
  icu::Collator* collator = CaseInsensitiveCollator();
  if (collator == nullptr) return LowerAZ(text);
  // The collator reads every byte that is no valid UTF-8 as U+FFFD; such texts are told apart
  // after it by their case folds.
  const icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(Piece(text));
  std::string key(text.size() * 2 + 16, '\0');
  auto* bytes = reinterpret_cast<uint8_t*>(key.data());
  int32_t length = collator->getSortKey(unicode, bytes, static_cast<int32_t>(key.size()));
  if (static_cast<size_t>(length) > key.size()) {
    key.resize(static_cast<size_t>(length));
    bytes = reinterpret_cast<uint8_t*>(key.data());
    length = collator->getSortKey(unicode, bytes, length);
  }
  key.resize(static_cast<size_t>(length));
  if (!IsAscii(text) && ValidUtf8End(text, 0) != text.size()) {
    key += '\1';
    key += FoldCase(text);
  }
  return key;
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
