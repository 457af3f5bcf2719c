#pragma once

#include <functional>
#include <memory>
#include <string>

#include "system/FileLock.h"

namespace strandelia {

// The lock file of a map, in its _data: its name starts with "." so that no menu lists it, and is
// no temporary file's name, which a start-up sweeps away.
inline constexpr const char* kImportLockName = ".import.lock";

// Takes the map's lock in folder (as given) for an import, so that what one import checks of the
// map and what it then writes are one step for every other import. When another import holds
// it, note is told so and the lock is waited for; an interruption stops the wait. Throws
// UserError when the folder holds no map or its _data is a link, and Interrupted.
std::unique_ptr<FileLock> LockMap(const std::string& folder,
                                  const std::function<void(const std::string&)>& note);

// As LockMap, for a track NAME.KIND to be written in menuFolder (a path under folder). Throws
// UserError too when another import wrote a file of that name while this one waited for the
// lock: that file is the other import's track, and a new version of it is for the user to ask
// for, not for this run to make.
std::unique_ptr<FileLock> LockMapForTrack(const std::string& folder, const std::string& menuFolder,
                                          const std::string& name,
                                          const std::function<void(const std::string&)>& note);

}  // namespace strandelia
