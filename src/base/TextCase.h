#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace strandelia {

// Removes every character with a code from 0 to 32 at both ends.
std::string_view Trim(std::string_view text);

// Lower-cases the letters A to Z only.
std::string LowerAZ(std::string_view text);

// The key under which names that are equal ignoring case meet (full Unicode case folding). Bytes
// that are no valid UTF-8 are kept by their value and marked, so that two of them never meet
// each other or a character.
std::string FoldCase(std::string_view text);

// FoldCase of an ASCII text, written into buffer without allocating; false (and nothing to use)
// when the text is not ASCII or longer than capacity.
bool FoldAscii(std::string_view text, char* buffer, size_t capacity);

// Equality ignoring letter case, as the user's locale compares: equal case folds.
bool SameText(std::string_view a, std::string_view b);

// The locale's linguistic order ignoring letter case: negative, 0 or positive. Texts that differ
// in bytes that are no valid UTF-8 are never equal.
int CompareText(std::string_view a, std::string_view b);

// Bytes whose plain (memcmp) order is CompareText's order, equal exactly when CompareText gives 0:
// sorting by keys computes each text's collation once.
std::string CollationKey(std::string_view text);

// CollationKey of each text, for comparing the texts given together only. Plain ASCII texts in a
// locale that orders ASCII as the root collation does are ranked without ICU, so that listing
// the usual folder never loads it.
std::vector<std::string> CollationKeys(const std::vector<std::string_view>& texts);

// A key of ASCII text in the root collation's order ignoring case: ranks of its characters, with
// the control characters that collation ignores left out.
std::string RootAsciiCollationKey(std::string_view text);

// Whether the locale ICU takes for the default, named as the C library or the environment names
// it (as in "de_DE.UTF-8"; null when nothing names it), orders ASCII as the root collation does.
bool OrdersAsciiAsRoot(const char* posixLocale);

// True when text is not empty and every character is a decimal digit of any script.
bool IsAllDigits(std::string_view text);

// Removes every "&" (menu access-key marks).
std::string StripAmpersands(std::string_view text);

}  // namespace strandelia
