#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace strandelia {

// The track kinds, named by their file extension in lower case.
enum class TrackKind { Posn, Blast, Freq, Expr, Graph };

// Every kind, in the order of the enumeration.
inline constexpr std::array<TrackKind, 5> kTrackKinds = {
    TrackKind::Posn, TrackKind::Blast, TrackKind::Freq, TrackKind::Expr, TrackKind::Graph};

// The kind's extension: "posn", "blast", "freq", "expr" or "graph".
std::string_view KindName(TrackKind kind);

// The kind an extension names, letter case significant; none for anything else.
std::optional<TrackKind> TrackKindOf(std::string_view extension);

// The text after the last "." of a name, provided no "\" or ":" follows it; empty otherwise.
std::string_view ExtensionOf(std::string_view name);

// The kind of a track path or file name by its extension in any letter case; none for a file of
// no track kind.
std::optional<TrackKind> TrackKindOfName(std::string_view name);

}  // namespace strandelia
