/*
 * Throws UserError when WorkspaceFolderProblem finds fault with the folder; a trailing slash is
 * added to both paths before the check.
 */
#include "import/MapFolderCheck.h"

#include "base/UserError.h"
#include "system/FileIo.h"
#include "system/WorkspaceFolders.h"

namespace strandelia {

void CheckFolderInsideMap(const std::string& mapFolder, const std::string& folder) {
  if (WorkspaceFolderProblem(mapFolder + "/", folder + "/", PathForm::AsGiven)) {
    throw UserError("the folder \"" + folder + "\" is a link or lies outside the map \"" +
                    mapFolder + "\": nothing is written through it");
  }
}

}  // namespace strandelia
