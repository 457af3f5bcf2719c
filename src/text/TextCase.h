#pragma once

#include <string>
#include <string_view>

namespace strandelia {

// Removes every character with a code from 0 to 32 at both ends.
std::string_view Trim(std::string_view text);

// Lower-cases the letters A to Z only.
std::string LowerAZ(std::string_view text);

// Equality ignoring letter case, as the user's locale compares.
bool SameText(std::string_view a, std::string_view b);

// The locale's linguistic order ignoring letter case: negative, 0 or positive.
int CompareText(std::string_view a, std::string_view b);

// Removes every "&" (menu access-key marks).
std::string StripAmpersands(std::string_view text);

}  // namespace strandelia
