#include "genome/GeneNames.h"

#include <array>

#include "base/TextCase.h"

namespace strandelia {

namespace gene_names {

std::string_view NamingValue(std::string_view attribute) {
  static constexpr std::array<std::string_view, 4> kNameKeys = {"Name", "gene", "Alias",
                                                                "gene_name"};
  const size_t equals = attribute.find('=');
  if (equals == std::string_view::npos) return {};
  const std::string_view key = attribute.substr(0, equals);
  for (std::string_view known : kNameKeys) {
    if (SameText(key, known)) return attribute.substr(equals + 1);
  }
  return {};
}

}  // namespace gene_names

bool GeneGoesBy(std::string_view geneLine, std::string_view name) {
  bool found = false;
  ForEachGeneName(geneLine,
                  [&](std::string_view given) { found = found || SameText(Trim(given), name); });
  return found;
}

}  // namespace strandelia
