#include "text/FileIo.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "text/Format.h"
#include "text/UserError.h"

namespace strandelia {
namespace {

std::string Reason(int error) {
  return std::strerror(error);
}

[[noreturn]] void ThrowCannotOpen(const std::string& path, int error) {
  throw UserError(Format("Cannot open file \"%s\". %s", path.c_str(), Reason(error).c_str()));
}

[[noreturn]] void ThrowCannotCreate(const std::string& path, int error) {
  throw UserError(Format("Cannot create file \"%s\". %s", path.c_str(), Reason(error).c_str()));
}

// Descriptor closed on every path out.
struct FileDescriptor {
  int fd;
  explicit FileDescriptor(int d) : fd(d) {}
  ~FileDescriptor() {
    if (fd >= 0) ::close(fd);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
};

void AdviseHugePages(char* data, size_t size) {
  constexpr size_t kHugePage = size_t{2} << 20;
  if (size < 4 * kHugePage) return;
  const auto begin = (reinterpret_cast<uintptr_t>(data) + kHugePage - 1) & ~(kHugePage - 1);
  const auto end = (reinterpret_cast<uintptr_t>(data) + size) & ~(kHugePage - 1);
  if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

}  // namespace

std::string NativePath(std::string_view path) {
  std::string result(path);
  for (char& c : result) {
    if (c == '\\') c = '/';
  }
  return result;
}

std::string ReadWholeFile(const std::string& path) {
  const std::string native = NativePath(path);
  FileDescriptor file(::open(native.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.fd < 0) ThrowCannotOpen(path, errno);
  struct stat info {};
  if (::fstat(file.fd, &info) != 0) ThrowCannotOpen(path, errno);
  if (S_ISDIR(info.st_mode)) ThrowCannotOpen(path, EISDIR);
  // Read straight into the result: track files run to hundreds of megabytes. Large buffers ask
  // for huge pages before they are first touched, since faulting in 4 KB pages costs more than
  // the reading itself.
  const size_t expected = info.st_size > 0 ? static_cast<size_t>(info.st_size) : 0;
  std::string bytes;
  bytes.reserve(expected);
  AdviseHugePages(bytes.data(), expected);
  bytes.resize(expected);
  size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) {
      // The size the file had when opened is read: one small read tells whether it grew since.
      char probe[4096];
      const ssize_t more = ::read(file.fd, probe, sizeof probe);
      if (more < 0 && errno == EINTR) continue;
      if (more < 0) ThrowCannotOpen(path, errno);
      if (more == 0) break;
      bytes.append(probe, static_cast<size_t>(more));
      filled = bytes.size();
      continue;
    }
    const ssize_t got = ::read(file.fd, bytes.data() + filled, bytes.size() - filled);
    if (got < 0) {
      if (errno == EINTR) continue;
      ThrowCannotOpen(path, errno);
    }
    if (got == 0) break;
    filled += static_cast<size_t>(got);
  }
  bytes.resize(filled);
  return bytes;
}

namespace {

// Whether the file at native already holds exactly these bytes.
bool HoldsBytes(const std::string& native, std::string_view bytes, const struct stat& existing) {
  if (!S_ISREG(existing.st_mode) || static_cast<size_t>(existing.st_size) != bytes.size())
    return false;
  try {
    return ReadWholeFile(native) == bytes;
  } catch (const UserError&) {
    return false;
  }
}

}  // namespace

void WriteWholeFile(const std::string& path, std::string_view bytes) {
  const std::string native = NativePath(path);
  struct stat existing {};
  const bool exists = ::stat(native.c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) ThrowCannotCreate(path, EISDIR);
  // Replacing a file with itself only costs the disk a flush; start-up rewrites many such files.
  if (exists && HoldsBytes(native, bytes, existing) && ::access(native.c_str(), W_OK) == 0) return;
  std::string temp = native + ".tmp-XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) ThrowCannotCreate(path, errno);
  FileDescriptor file(fd);
  auto fail = [&](int error) {
    ::unlink(temp.c_str());
    ThrowCannotCreate(path, error);
  };
  const char* data = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t put = ::write(file.fd, data, left);
    if (put < 0) {
      if (errno == EINTR) continue;
      fail(errno);
    }
    data += put;
    left -= static_cast<size_t>(put);
  }
  // Keep the permissions an earlier file had; a new file gets the usual ones.
  const mode_t mode = exists ? (existing.st_mode & 07777) : 0644;
  if (::fchmod(file.fd, mode) != 0) fail(errno);
  if (::close(file.fd) != 0) {
    file.fd = -1;
    fail(errno);
  }
  file.fd = -1;
  if (::rename(temp.c_str(), native.c_str()) != 0) fail(errno);
}

bool IsPlainFileName(std::string_view name) {
  return name != "." && name != ".." && name.find_first_of("/\\") == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

bool FileExists(const std::string& path) {
  struct stat info {};
  return ::stat(NativePath(path).c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool DirectoryExists(const std::string& path) {
  struct stat info {};
  return ::stat(NativePath(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool CreateDirectory(const std::string& path) {
  return ::mkdir(NativePath(path).c_str(), 0777) == 0;
}

}  // namespace strandelia
