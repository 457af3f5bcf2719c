/*
 * Takes a map's import lock after checking that the map exists and that its _data passes
 * CheckFolderInsideMap. For a track, it notes the identity of each file the track could become
 * before waiting for the lock, and compares them once the lock is held. A file another import
 * created, replaced or removed meanwhile makes the run stop.
 */
#include "import/MapLock.h"

#include <optional>
#include <utility>
#include <vector>

#include "base/UserError.h"
#include "system/FileIo.h"
#include "tracks/TrackKinds.h"

#include "import/MapChromosomes.h"
#include "import/MapFolderCheck.h"

namespace strandelia {
namespace {

// The files a track of the name could be written to in the menu folder, as they are before the
// lock is taken.
class TrackFilesBeforeLock {
 public:
  TrackFilesBeforeLock(const std::string& menuFolder, const std::string& name) {
    for (TrackKind kind : kTrackKinds) {
      std::string path = menuFolder + "/" + name + "." + std::string(KindName(kind));
      // The identity is empty for a missing file, so a file that appears later also counts as a
      // change.
      std::optional<FileIdentity> identity = IdentityOf(path, PathForm::AsGiven);
      fFiles.push_back({std::move(path), identity});
    }
  }

  // Throws UserError naming a file that another import wrote meanwhile.
  void CheckUnchanged() const {
    for (const auto& [path, identity] : fFiles) {
      // Optionals compare equal when both are empty or both hold the same identity.
      if (IdentityOf(path, PathForm::AsGiven) == identity) continue;
      throw UserError("\"" + path +
                      "\" was written by another import while this one waited for the map: "
                      "nothing is written; add the track again to replace it");
    }
  }

 private:
  struct File {
    std::string path;
    std::optional<FileIdentity> identity;
  };
  std::vector<File> fFiles;
};

}  // namespace

std::unique_ptr<FileLock> LockMap(const std::string& folder,
                                  const std::function<void(const std::string&)>& note) {
  RequireMap(folder);
  CheckFolderInsideMap(folder, folder + "/_data");
  return std::make_unique<FileLock>(folder + "/_data/" + kImportLockName, [&] {
    if (note) note("waiting for another import into " + folder + " to end");
  });
}

std::unique_ptr<FileLock> LockMapForTrack(const std::string& folder, const std::string& menuFolder,
                                          const std::string& name,
                                          const std::function<void(const std::string&)>& note) {
  // The identities are taken before the wait; taken after it, a file the other import wrote would
  // already be there and look unchanged.
  const TrackFilesBeforeLock before(menuFolder, name);
  auto lock = LockMap(folder, note);
  before.CheckUnchanged();
  return lock;
}

}  // namespace strandelia
