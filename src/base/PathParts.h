#pragma once

#include <string_view>

namespace strandelia {

// A path split at its last "/": the folder with that "/" (empty for a bare name) and the name.
struct PathParts {
  std::string_view folder;
  std::string_view name;
};

constexpr PathParts SplitPath(std::string_view path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return {{}, path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

}  // namespace strandelia
