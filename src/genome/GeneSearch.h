#pragma once

#include <string>

#include "system/LineList.h"

namespace strandelia {

// The quick search result: every gene line whose name is exactly id. False when none is.
bool QuickSearchLines(const LineList& geneLines, const std::string& id,
                      const std::string& colourText, LineList& result);

// The list search result: the first gene line of every id of the set (which loses the ids found),
// then a note for every id not found.
void ListSearchLines(const LineList& geneLines, LineList& ids, const std::string& colourText,
                     LineList& result);

}  // namespace strandelia
