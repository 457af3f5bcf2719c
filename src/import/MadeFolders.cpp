/*
 * Makes folders one level at a time and records only the ones this object itself created. Unless
 * Keep was called, the destructor removes those it recorded, deepest first, so a failed run takes
 * away only what it added.
 */
#include "import/MadeFolders.h"

#include "base/UserError.h"

namespace strandelia {

namespace fs = std::filesystem;

MadeFolders::~MadeFolders() {
  if (fKeep) return;
  std::error_code ignored;
  // Going from the back removes each child before its parent, which must be empty to go; failures
  // are ignored.
  for (auto made = fMade.rbegin(); made != fMade.rend(); ++made) fs::remove(*made, ignored);
}

void MadeFolders::Make(const fs::path& folder) {
  std::error_code error;
  if (fs::create_directory(folder, error)) {
    fMade.push_back(folder);
  } else if (std::error_code unknown; !fs::is_directory(folder, unknown)) {
    // No error, or "file exists", while the path is not a folder means something of that name is
    // already there.
    const bool inTheWay = !error || error == std::errc::file_exists;
    throw UserError("Cannot create folder \"" + folder.string() + "\". " +
                    (inTheWay ? "A file of that name is in the way" : error.message()));
  }
}

void MadeFolders::MakeWithParents(const fs::path& folder) {
  fs::path made;
  for (const fs::path& part : folder) {
    made /= part;
    Make(made);
  }
}

}  // namespace strandelia
