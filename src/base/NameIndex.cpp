#include "base/NameIndex.h"

namespace strandelia {
void NameIndex::Add(std::string_view name, int value) {
  fIndex.try_emplace(FoldCase(name), value);
}

void NameIndex::Set(std::string_view name, int value) {
  fIndex.insert_or_assign(FoldCase(name), value);
}

std::optional<int> NameIndex::Find(std::string_view name) const {
  char buffer[256];
  const auto found = FoldAscii(name, buffer, sizeof buffer)
                         ? fIndex.find(std::string_view(buffer, name.size()))
                         : fIndex.find(std::string_view(FoldCase(name)));
  if (found == fIndex.end()) return std::nullopt;
  return found->second;
}

}  // namespace strandelia
