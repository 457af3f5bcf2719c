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

// What the list search says when it ends: how many of the wanted ids it found, and which it did
// not (the first twenty named, then how many more).
std::string ListSearchSummary(int wanted, const LineList& notFound);

}  // namespace strandelia
