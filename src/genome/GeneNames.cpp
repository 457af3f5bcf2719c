#include "genome/GeneNames.h"

#include <array>

#include "base/Fields.h"
#include "base/TextCase.h"

namespace strandelia {
namespace {

constexpr std::array<std::string_view, 4> kNameKeys = {"Name", "gene", "Alias", "gene_name"};

bool NamesIn(std::string_view attribute, std::string_view name) {
  const size_t equals = attribute.find('=');
  if (equals == std::string_view::npos) return false;
  const std::string_view key = attribute.substr(0, equals);
  bool named = false;
  for (std::string_view known : kNameKeys) named = named || SameText(key, known);
  if (!named) return false;
  bool found = false;
  ForEachField(attribute.substr(equals + 1), ',', [&](std::string_view value) {
    found = SameText(Trim(value), name);
    return !found;
  });
  return found;
}

}  // namespace

bool GeneGoesBy(std::string_view geneLine, std::string_view name) {
  size_t index = 0;
  bool found = false;
  ForEachField(geneLine, '\t', [&](std::string_view field) {
    found = index == 4 ? SameText(field, name) : index > 4 && NamesIn(field, name);
    ++index;
    return !found;
  });
  return found;
}

}  // namespace strandelia
