#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/Fields.h"
#include "system/LineList.h"

namespace strandelia {

namespace gene_names {
// The part of an attribute "key=value" that names the gene, or an empty view.
std::string_view NamingValue(std::string_view attribute);
}  // namespace gene_names

// Hands every name of a gene line to emit: its id (field 5), then each name its attributes give
// it ("ID", "Name", "gene", "Alias", "gene_name" and "gene_id", an alias list split at commas).
template <class Emit>
void ForEachGeneName(std::string_view geneLine, Emit emit) {
  size_t index = 0;
  ForEachField(geneLine, '\t', [&](std::string_view field) {
    if (index == 4) emit(field);
    if (index > 4) {
      ForEachField(gene_names::NamingValue(field), ',', [&](std::string_view name) {
        if (!name.empty()) emit(name);
        return true;
      });
    }
    ++index;
    return true;
  });
}

// What a locus box may complete to: the chromosome ids, then every gene's names, each once
// whatever its letter case, in the locale's order.
std::vector<std::string> LocusNames(const std::vector<std::string>& chromosomeIds,
                                    const LineList& geneLines);

// Whether a gene line goes by a name, in any letter case.
bool GeneGoesBy(std::string_view geneLine, std::string_view name);

}  // namespace strandelia
