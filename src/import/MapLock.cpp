#include "import/MapLock.h"

#include "import/MapChromosomes.h"
#include "import/MapFolderCheck.h"

namespace strandelia {

std::unique_ptr<FileLock> LockMap(const std::string& folder,
                                  const std::function<void(const std::string&)>& note) {
  RequireMap(folder);
  CheckFolderInsideMap(folder, folder + "/_data");
  return std::make_unique<FileLock>(folder + "/_data/" + kImportLockName, [&] {
    if (note) note("waiting for another import into " + folder + " to end");
  });
}

}  // namespace strandelia
