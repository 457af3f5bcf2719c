#pragma once

#include <string_view>

namespace strandelia {

// Whether a gene line goes by a name: its id (field 5) or a name its attributes give it ("Name",
// "gene", "Alias" and "gene_name", an alias list split at commas), in any letter case.
bool GeneGoesBy(std::string_view geneLine, std::string_view name);

}  // namespace strandelia
