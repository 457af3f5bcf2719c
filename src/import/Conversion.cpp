#include "import/Conversion.h"

#include "text/UserError.h"

namespace strandelia {
namespace {

constexpr std::string_view kKindNames[] = {"posn", "blast", "freq", "expr", "graph"};

}  // namespace

std::string_view KindName(TrackKind kind) {
  return kKindNames[static_cast<int>(kind)];
}

std::optional<TrackKind> KindNamed(std::string_view name) {
  for (int i = 0; i < 5; ++i) {
    if (kKindNames[i] == name) return static_cast<TrackKind>(i);
  }
  return std::nullopt;
}

void CheckKind(const Conversion& input, std::string_view format,
               std::initializer_list<TrackKind> allowed) {
  if (!input.kind) return;
  std::string names;
  for (TrackKind kind : allowed) {
    if (kind == *input.kind) return;
    if (!names.empty()) names += " or ";
    names += KindName(kind);
  }
  throw UserError("a " + std::string(format) + " file becomes a " + names + " track, not " +
                  std::string(KindName(*input.kind)));
}

}  // namespace strandelia
