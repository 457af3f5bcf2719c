#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/TextCase.h"

namespace strandelia {

// Looks names up ignoring case in constant time; the first value added for a name is kept, as the
// first matching line of a list wins.
class NameIndex {
 public:
  void Add(std::string_view name, int value);
  // Gives a name its value, whether it had one or not.
  void Set(std::string_view name, int value);
  std::optional<int> Find(std::string_view name) const;
  void Clear() { fIndex.clear(); }

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>()(key); }
  };
  std::unordered_map<std::string, int, Hash, std::equal_to<>> fIndex;
};

}  // namespace strandelia
