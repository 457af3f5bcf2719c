#include "system/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "base/Format.h"
#include "base/Interruption.h"
#include "base/UserError.h"

namespace strandelia {
namespace {

// How often a waiting process tries again: a signal stops it within this, which a blocking
// flock could not promise (a signal just before the call would be missed).
constexpr auto kRetry = std::chrono::milliseconds(50);

[[noreturn]] void ThrowCannotCreate(const std::string& path, int error) {
  throw UserError(Format("Cannot create file \"%s\". %s", path.c_str(), std::strerror(error)));
}

// Whether the path still names the file open as descriptor.
bool StillAt(const std::string& path, int descriptor) {
  struct stat named {};
  struct stat held {};
  return ::stat(path.c_str(), &named) == 0 && ::fstat(descriptor, &held) == 0 &&
         named.st_dev == held.st_dev && named.st_ino == held.st_ino;
}

}  // namespace

FileLock::FileLock(std::string path, const std::function<void()>& waiting)
    : fPaths{std::move(path)} {
  const std::string& at = fPaths.front();
  bool told = false;
  for (;;) {
    ThrowIfInterrupted();
    const int descriptor = ::open(at.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (descriptor < 0) ThrowCannotCreate(at, errno);
    while (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
      if (errno != EWOULDBLOCK && errno != EINTR) {
        const int error = errno;
        ::close(descriptor);
        ThrowCannotCreate(at, error);
      }
      if (!told && waiting) waiting();
      told = true;
      std::this_thread::sleep_for(kRetry);
      try {
        ThrowIfInterrupted();
      } catch (...) {
        ::close(descriptor);
        throw;
      }
    }
    // The holder before us removed the file as it let go: the lock is on the one at the path.
    if (StillAt(at, descriptor)) {
      fDescriptor = descriptor;
      return;
    }
    ::close(descriptor);
  }
}

FileLock::~FileLock() {
  // Removed while still held, so no one takes a lock on a file that is gone.
  for (const std::string& path : fPaths) {
    if (StillAt(path, fDescriptor)) ::unlink(path.c_str());
  }
  ::close(fDescriptor);
}

void FileLock::AlsoAt(const std::string& path) {
  if (::link(fPaths.front().c_str(), path.c_str()) != 0) ThrowCannotCreate(path, errno);
  fPaths.push_back(path);
}

}  // namespace strandelia
