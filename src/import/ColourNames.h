#pragma once

#include <optional>
#include <string_view>

#include "tracks/Colours.h"

namespace strandelia {

// The colour a user names on the command line as other programs would take it: a CSS colour
// name ("red", "orange", any letter case) or "#rrggbb".
std::optional<ColorValue> ColourOfName(std::string_view name);

}  // namespace strandelia
