#pragma once

#include <functional>
#include <string>
#include <vector>

namespace strandelia {

// An advisory lock (flock) on a file that only lockers use, held while the object lives. The file
// is made when missing and removed when the lock goes, so it stays only while a process holds it
// (or after a process was killed holding it, which takes the lock with it). A process that finds
// the file removed after it waited tries again on the file now at the path.
class FileLock {
 public:
  // Takes the lock of the file at path, which is made when missing. When another process holds
  // it, waiting is called once and the lock is waited for, an interruption stopping the wait.
  // Throws UserError "Cannot create file "PATH". REASON" when the file cannot be made or opened,
  // and Interrupted.
  FileLock(std::string path, const std::function<void()>& waiting);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Gives the locked file a second name, at path: a folder that is about to take the place of
  // the one holding the file brings the lock with it. Throws UserError.
  void AlsoAt(const std::string& path);

 private:
  std::vector<std::string> fPaths;
  int fDescriptor = -1;
};

}  // namespace strandelia
