/*
 * Matches track kinds with lower-case file extensions: TrackKindOfName lowers what ExtensionOf
 * finds after the last dot, and TrackKindOf compares it with each KindName.
 */
#include "tracks/TrackKinds.h"

#include "base/TextCase.h"

namespace strandelia {

std::string_view KindName(TrackKind kind) {
  static constexpr std::string_view kNames[] = {"posn", "blast", "freq", "expr", "graph"};
  // kNames keeps the enumeration's order, so a kind's value is its index.
  return kNames[static_cast<int>(kind)];
}

std::optional<TrackKind> TrackKindOf(std::string_view extension) {
  for (TrackKind kind : kTrackKinds) {
    if (extension == KindName(kind)) return kind;
  }
  return std::nullopt;
}

std::string_view ExtensionOf(std::string_view name) {
  const size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return {};
  const std::string_view after = name.substr(dot + 1);
  // A dot in a folder name, as in "a.b\c", gives no extension.
  if (after.find_first_of("\\:") != std::string_view::npos) return {};
  return after;
}

std::optional<TrackKind> TrackKindOfName(std::string_view name) {
  return TrackKindOf(LowerAZ(ExtensionOf(name)));
}

}  // namespace strandelia
