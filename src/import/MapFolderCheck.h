#pragma once

#include <string>

namespace strandelia {

// Refuses a folder of the map in mapFolder (both paths exactly as given) that the viewer would
// neither list as a menu nor write through: a link, or a folder that resolves outside the map.
// A missing folder passes. Throws UserError "the folder "FOLDER" is a link or lies outside the
// map "MAP": nothing is written through it".
void CheckFolderInsideMap(const std::string& mapFolder, const std::string& folder);

}  // namespace strandelia
