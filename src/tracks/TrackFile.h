#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/NumberText.h"
#include "tracks/TrackKinds.h"

namespace strandelia {

// A track file's native path: the path itself, or the same file with its extension written in
// another letter case; none when neither exists.
std::optional<std::string> FindTrackFile(const std::string& path);

// Header line text: every "#" removed, then trimmed of codes 0 to 32 at both ends.
std::string HeaderText(std::string_view line);

// The e-value threshold of a blast header: "e-10" reads as 1e-10; 10 when not a number.
Number BlastThreshold(std::string_view headerText);

// The "min" and "max" keywords of a graph header (TAB-separated, any letter case).
void ReadGraphRange(std::string_view headerText, Number& minimum, Number& maximum);

}  // namespace strandelia
