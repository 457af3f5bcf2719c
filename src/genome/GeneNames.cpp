/*
 * Gathers gene names for completion and matching, both through ForEachGeneName. LocusNames pools
 * the chromosome ids and the trimmed names of non-comment gene lines into a sorted LineList.
 * GeneGoesBy compares each name of one line with a given name, ignoring case.
 */
#include "genome/GeneNames.h"

#include <array>

#include "base/TextCase.h"

namespace strandelia {

namespace gene_names {

std::string_view NamingValue(std::string_view attribute) {
  static constexpr std::array<std::string_view, 6> kNameKeys = {"ID",    "Name",      "gene",
                                                                "Alias", "gene_name", "gene_id"};
  const size_t equals = attribute.find('=');
  if (equals == std::string_view::npos) return {};
  const std::string_view key = attribute.substr(0, equals);
  for (std::string_view known : kNameKeys) {
    // Keys match ignoring case, so "name=" counts like "Name="; any other key names nothing.
    if (SameText(key, known)) return attribute.substr(equals + 1);
  }
  return {};
}

}  // namespace gene_names

std::vector<std::string> LocusNames(const std::vector<std::string>& chromosomeIds,
                                    const LineList& geneLines) {
  LineList names = LineList::Sorted();
  std::vector<std::string> all;
  // Index 0 of the chromosome ids is unused, so the ids start at 1.
  for (size_t n = 1; n < chromosomeIds.size(); ++n) all.push_back(chromosomeIds[n]);
  for (const std::string& line : geneLines) {
    if (line.empty() || line[0] == '#') continue;
    ForEachGeneName(line, [&](std::string_view name) { all.emplace_back(Trim(name)); });
  }
  names.AddAll(std::move(all));
  return std::vector<std::string>(names.begin(), names.end());
}

bool GeneGoesBy(std::string_view geneLine, std::string_view name) {
  bool found = false;
  ForEachGeneName(geneLine,
                  [&](std::string_view given) { found = found || SameText(Trim(given), name); });
  return found;
}

}  // namespace strandelia
