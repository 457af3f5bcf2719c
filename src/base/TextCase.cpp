#include "base/TextCase.h"

#include <unicode/utf16.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/ByteScan.h"
#include "base/Encoding.h"
#include "base/IcuLibrary.h"
#include "base/Interruption.h"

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

constexpr const char* kRootLocale = "";

// Marks a byte that is no valid UTF-8: 0xFF never occurs in UTF-8.
constexpr char kInvalidByteMark = '\xFF';

bool IsAscii(std::string_view text) {
  return !bytescan::AnyHighBit(text.data(), text.size());
}

int32_t Length(size_t size) {
  return static_cast<int32_t>(std::min<size_t>(size, INT32_MAX));
}

// The text in UTF-16, every byte that is no valid UTF-8 read as U+FFFD.
std::u16string Utf16(const IcuLibrary& icu, std::string_view text) {
  // UTF-16 never needs more units than UTF-8 has bytes.
  std::u16string unicode(text.size(), u'\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  icu.u_strFromUTF8WithSub(unicode.data(), Length(unicode.size()), &length, text.data(),
                           Length(text.size()), 0xFFFD, nullptr, &status);
  unicode.resize(U_SUCCESS(status) ? static_cast<size_t>(length) : 0);
  return unicode;
}

// Appends the case fold of valid UTF-8; without ICU the text itself.
void AppendFoldedUnicode(std::string_view valid, std::string& folded) {
  const IcuLibrary* const library = Icu();
  if (library == nullptr) {
    folded += valid;
    return;
  }
  const IcuLibrary& icu = *library;
  const std::u16string unicode = Utf16(icu, valid);
  // Most folds are as long as the text; ICU says how long the others are.
  std::u16string fold(unicode.size(), u'\0');
  UErrorCode status = U_ZERO_ERROR;
  int32_t foldLength = icu.u_strFoldCase(fold.data(), Length(fold.size()), unicode.data(),
                                         Length(unicode.size()), U_FOLD_CASE_DEFAULT, &status);
  if (status == U_BUFFER_OVERFLOW_ERROR) {
    fold.resize(static_cast<size_t>(foldLength));
    status = U_ZERO_ERROR;
    foldLength = icu.u_strFoldCase(fold.data(), foldLength, unicode.data(), Length(unicode.size()),
                                   U_FOLD_CASE_DEFAULT, &status);
  }
  if (U_FAILURE(status)) return;
  // Three UTF-8 bytes at most for each UTF-16 unit.
  const size_t at = folded.size();
  folded.resize(at + static_cast<size_t>(foldLength) * 3);
  int32_t length = 0;
  status = U_ZERO_ERROR;
  icu.u_strToUTF8(folded.data() + at, Length(folded.size() - at), &length, fold.data(), foldLength,
                  &status);
  folded.resize(at + (U_SUCCESS(status) ? static_cast<size_t>(length) : 0));
}

char LowerAsciiLetter(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

// Never closed: it lives as long as the process. Null without ICU.
UCollator* CaseInsensitiveCollator() {
  static UCollator* const collator = []() -> UCollator* {
    const IcuLibrary* const library = Icu();
    if (library == nullptr) return nullptr;
    const IcuLibrary& icu = *library;
    UErrorCode status = U_ZERO_ERROR;
    // ICU stands en_US_POSIX in for the C and POSIX locales, and its collation ranks upper case
    // before all lower case as a primary difference, which no strength setting can ignore.
    const char* locale = icu.uloc_getDefault();
    char variant[16] = {};
    icu.uloc_getVariant(locale, variant, sizeof variant - 1, &status);
    if (U_SUCCESS(status) && std::string_view(variant) == "POSIX") locale = kRootLocale;
    status = U_ZERO_ERROR;
    UCollator* c = icu.ucol_open(locale, &status);
    if (U_FAILURE(status) || c == nullptr) {
      status = U_ZERO_ERROR;
      c = icu.ucol_open(kRootLocale, &status);
      if (U_FAILURE(status)) c = nullptr;
    }
    if (c != nullptr) icu.ucol_setStrength(c, UCOL_SECONDARY);
    return c;
  }();
  return collator;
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
      AppendFoldedUnicode(valid.substr(at, end - at), folded);
    }
    at = end;
  }
}

// The printable ASCII characters and the white space among the control characters, in the order
// of the root collation at secondary strength; every other control character is ignored by it.
constexpr std::string_view kRootAsciiOrder =
    "\t\n\v\f\r _-,;:!?.'\"()[]{}@*/\\&#%`^+<=>|~$0123456789abcdefghijklmnopqrstuvwxyz";

constexpr std::array<char, 128> kRootAsciiRanks = [] {
  std::array<char, 128> ranks{};
  for (size_t i = 0; i < kRootAsciiOrder.size(); ++i) {
    const auto c = static_cast<unsigned char>(kRootAsciiOrder[i]);
    ranks[c] = static_cast<char>(i + 1);
    if (c >= 'a' && c <= 'z') ranks[c - 32] = static_cast<char>(i + 1);
  }
  return ranks;
}();

// The locale ICU takes for the default, found as ICU finds it.
const char* DefaultPosixLocale() {
  const char* locale = std::setlocale(LC_MESSAGES, nullptr);
  if (locale != nullptr && std::string_view(locale) != "C" && std::string_view(locale) != "POSIX") {
    return locale;
  }
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const char* value = std::getenv(variable)) return value;
  }
  return nullptr;
}

bool AsciiOrderedAsRoot() {
  static const bool asRoot = OrdersAsciiAsRoot(DefaultPosixLocale());
  return asRoot;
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
  const UCollator* collator = CaseInsensitiveCollator();
  if (collator == nullptr) return LowerAZ(text);
  // The collator reads every byte that is no valid UTF-8 as U+FFFD; such texts are told apart
  // after it by their case folds.
  const IcuLibrary& icu = *Icu();
  const std::u16string unicode = Utf16(icu, text);
  const int32_t units = Length(unicode.size());
  std::string key(text.size() * 2 + 16, '\0');
  auto* bytes = reinterpret_cast<uint8_t*>(key.data());
  int32_t length = icu.ucol_getSortKey(collator, unicode.data(), units, bytes, Length(key.size()));
  if (static_cast<size_t>(length) > key.size()) {
    key.resize(static_cast<size_t>(length));
    bytes = reinterpret_cast<uint8_t*>(key.data());
    length = icu.ucol_getSortKey(collator, unicode.data(), units, bytes, length);
  }
  key.resize(static_cast<size_t>(length));
  if (!IsAscii(text) && ValidUtf8End(text, 0) != text.size()) {
    key += '\1';
    key += FoldCase(text);
  }
  return key;
}

bool IsAllDigits(std::string_view text) {
  if (text.empty()) return false;
  if (IsAscii(text)) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  }
  // Without ICU only the digits 0 to 9 are known.
  const IcuLibrary* const library = Icu();
  if (library == nullptr) return false;
  const IcuLibrary& icu = *library;
  const std::u16string unicode = Utf16(icu, text);
  const int32_t length = Length(unicode.size());
  for (int32_t i = 0; i < length;) {
    UChar32 c = 0;
    U16_NEXT(unicode.data(), i, length, c);
    if (icu.u_charType(c) != U_DECIMAL_DIGIT_NUMBER) return false;
  }
  return true;
}

std::vector<std::string> CollationKeys(const std::vector<std::string_view>& texts) {
  const bool plain =
      std::all_of(texts.begin(), texts.end(), [](std::string_view text) { return IsAscii(text); });
  const bool ranked = plain && AsciiOrderedAsRoot();
  std::vector<std::string> keys;
  keys.reserve(texts.size());
  for (std::string_view text : texts) {
    ThrowIfInterrupted();
    keys.push_back(ranked ? RootAsciiCollationKey(text) : CollationKey(text));
  }
  return keys;
}

std::string RootAsciiCollationKey(std::string_view text) {
  std::string key;
  key.reserve(text.size());
  for (char c : text) {
    const char rank = kRootAsciiRanks[static_cast<unsigned char>(c) & 0x7F];
    if (rank != 0) key += rank;
  }
  return key;
}

bool OrdersAsciiAsRoot(const char* posixLocale) {
  // No English collation tailors ASCII but en_US_POSIX's, which stands for C and POSIX and is
  // read as the root collation here. A modifier after "@" may name another collation.
  if (posixLocale == nullptr) return true;
  const std::string_view name = posixLocale;
  if (name.find('@') != std::string_view::npos) return false;
  const std::string_view language = name.substr(0, name.find_first_of("_.-"));
  return language.empty() || language == "C" || language == "POSIX" || language == "en";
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
