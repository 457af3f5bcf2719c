#pragma once

#include <string_view>
#include <vector>

namespace strandelia {

// Cuts text at every separator: n separators give n + 1 fields, adjacent separators an empty
// field, and an empty text no fields at all. The fields are views into text; out is reused.
void SplitFields(std::string_view text, char separator, std::vector<std::string_view>& out);

std::vector<std::string_view> SplitFields(std::string_view text, char separator);

// The first fields only, as SplitFields would give them: fills out[0..] with at most count fields
// and returns how many there were (fewer when the text has fewer).
size_t SplitFirstFields(std::string_view text, char separator, std::string_view* out, size_t count);

// Number of fields SplitFields would give, without building them.
size_t CountFields(std::string_view text, char separator);

// The text before the first "=" (the whole text's name is empty when it has no "=").
std::string_view NameOf(std::string_view line);

}  // namespace strandelia
