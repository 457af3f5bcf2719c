#pragma once

#include <string>
#include <vector>

namespace strandelia {

class Host;

// The map folders opened last, most recent first, as the host keeps them between sessions.
std::vector<std::string> RecentMaps(const Host& host);

// Puts the folder first among the recent maps, which keep the last ten.
void RememberMap(Host& host, const std::string& folder);

}  // namespace strandelia
