#include "system/FileIo.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>

#include "base/Format.h"
#include "base/Interruption.h"
#include "base/PathParts.h"
#include "base/UserError.h"

namespace strandelia {
namespace {

constexpr std::string_view kTemporaryMark = ".strandelia-tmp-";
constexpr size_t kTemporaryRandom = 6;  // the XXXXXX of mkstemp
// Keeps the temporary name within the file system's limit of 255 bytes.
constexpr size_t kTemporaryNameKept = 128;
// One read between two interruption checks: a few milliseconds at page-cache speed.
constexpr size_t kReadChunk = size_t{4} << 20;

[[noreturn]] void ThrowCannotOpen(const std::string& path, const std::string& reason) {
  throw UserError(Format("Cannot open file \"%s\". %s", path.c_str(), reason.c_str()));
}

[[noreturn]] void ThrowCannotOpen(const std::string& path, int error) {
  ThrowCannotOpen(path, std::strerror(error));
}

[[noreturn]] void ThrowCannotCreate(const std::string& path, int error) {
  throw UserError(Format("Cannot create file \"%s\". %s", path.c_str(), std::strerror(error)));
}

[[noreturn]] void ThrowCannotCreate(const std::string& path, const std::string& reason) {
  throw UserError(Format("Cannot create file \"%s\". %s", path.c_str(), reason.c_str()));
}

// The file a path leads to through its symbolic links, which need not exist yet: a file is
// written through a link, as editors and cp write it, and the link stays.
std::string PathThroughLinks(const std::string& path, const std::string& shown) {
  std::string at = path;
  for (int hops = 0;; ++hops) {
    struct stat info {};
    if (::lstat(at.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return at;
    if (hops == 40) ThrowCannotCreate(shown, ELOOP);
    std::error_code error;
    const std::filesystem::path target = std::filesystem::read_symlink(at, error);
    if (error) ThrowCannotCreate(shown, error.value());
    at = target.is_absolute() ? target.string()
                              : (std::filesystem::path(at).parent_path() / target).string();
  }
}

FileIdentity IdentityFromStat(const struct stat& info) {
  return FileIdentity{static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino),
                      static_cast<int64_t>(info.st_size),
                      int64_t{info.st_mtim.tv_sec} * 1000000000 + info.st_mtim.tv_nsec,
                      int64_t{info.st_ctim.tv_sec} * 1000000000 + info.st_ctim.tv_nsec};
}

// Refuses what is not a regular file or is larger than limit.
void CheckReadable(const std::string& path, const struct stat& info, uint64_t limit) {
  if (S_ISDIR(info.st_mode)) ThrowCannotOpen(path, EISDIR);
  if (!S_ISREG(info.st_mode)) ThrowCannotOpen(path, "not a regular file");
  if (info.st_size < 0 || static_cast<uint64_t>(info.st_size) > limit) {
    throw UserError(Format("Cannot open file \"%s\". File too large to hold: %lld bytes",
                           path.c_str(), static_cast<long long>(info.st_size)));
  }
}

}  // namespace

std::string NativePath(std::string_view path) {
  std::string result(path);
  for (char& c : result) {
    if (c == '\\') c = '/';
  }
  return result;
}

std::string NativePath(std::string_view path, PathForm form) {
  return form == PathForm::AsGiven ? std::string(path) : NativePath(path);
}

std::optional<FileIdentity> IdentityOf(const std::string& path, PathForm form) {
  struct stat info {};
  if (::stat(NativePath(path, form).c_str(), &info) != 0 || !S_ISREG(info.st_mode))
    return std::nullopt;
  return IdentityFromStat(info);
}

uint64_t HoldableFileSize() {
  // Asked once: every file opened would otherwise ask the system again.
  static const uint64_t holdable = [] {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    const uint64_t most = std::numeric_limits<std::string::size_type>::max() / 2;
    if (pages <= 0 || pageSize <= 0) return most;
    return std::min<uint64_t>(most, static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize));
  }();
  return holdable;
}

InputFile::InputFile(const std::string& path, uint64_t sizeLimit)
    : InputFile(path, PathForm::Program, sizeLimit) {}

InputFile::InputFile(const std::string& path, PathForm form, uint64_t sizeLimit) : fPath(path) {
  const std::string native = NativePath(path, form);
  // A device is refused before it is opened: opening some of them has effects of its own.
  struct stat info {};
  if (::stat(native.c_str(), &info) != 0) ThrowCannotOpen(path, errno);
  CheckReadable(path, info, sizeLimit);
  // Without blocking: a FIFO put in place since the check would otherwise wait for a writer.
  fDescriptor = ::open(native.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fDescriptor < 0) ThrowCannotOpen(path, errno);
  if (::fstat(fDescriptor, &info) != 0) {
    const int error = errno;
    ::close(fDescriptor);
    ThrowCannotOpen(path, error);
  }
  try {
    CheckReadable(path, info, sizeLimit);
  } catch (...) {
    ::close(fDescriptor);
    throw;
  }
  fIdentity = IdentityFromStat(info);
}

InputFile::~InputFile() {
  ::close(fDescriptor);
}

size_t InputFile::ReadChunk(char* buffer, size_t capacity) {
  ThrowIfInterrupted();
  const size_t wanted = static_cast<size_t>(std::min<uint64_t>(capacity, Size() - fPosition));
  size_t filled = 0;
  while (filled < wanted) {
    const ssize_t got = ::read(fDescriptor, buffer + filled, wanted - filled);
    if (got < 0) {
      if (errno != EINTR) ThrowCannotOpen(fPath, errno);
      ThrowIfInterrupted();
      continue;
    }
    // The file shrank since it was opened: its end is here.
    if (got == 0) {
      fIdentity.size = static_cast<int64_t>(fPosition + filled);
      break;
    }
    filled += static_cast<size_t>(got);
  }
  fPosition += filled;
  return filled;
}

void InputFile::SeekTo(uint64_t position) {
  position = std::min(position, Size());
  if (::lseek(fDescriptor, static_cast<off_t>(position), SEEK_SET) < 0)
    ThrowCannotOpen(fPath, errno);
  fPosition = position;
}

std::string ReadWholeFile(const std::string& path, PathForm form) {
  InputFile file(path, form);
  // Read straight into the result: track files run to hundreds of megabytes. Large buffers ask
  // for huge pages before they are first touched, since faulting in 4 KB pages costs more than
  // the reading itself.
  const size_t expected = static_cast<size_t>(file.Size());
  std::string bytes;
  bytes.reserve(expected);
  AdviseHugePages(bytes.data(), expected);
  bytes.resize(expected);
  size_t filled = 0;
  while (filled < bytes.size()) {
    const size_t got =
        file.ReadChunk(bytes.data() + filled, std::min(kReadChunk, expected - filled));
    if (got == 0) break;
    filled += got;
  }
  bytes.resize(filled);
  return bytes;
}

AtomicFileWriter::AtomicFileWriter(const std::string& path, PathForm form)
    : fPath(path), fNative(PathThroughLinks(NativePath(path, form), path)) {
  struct stat existing {};
  if (::stat(fNative.c_str(), &existing) == 0) {
    if (S_ISDIR(existing.st_mode)) ThrowCannotCreate(fPath, EISDIR);
    // A FIFO or a device is never replaced by a file.
    if (!S_ISREG(existing.st_mode)) ThrowCannotCreate(fPath, "not a regular file");
    // Keep the permissions an earlier file had; a new file gets the usual ones.
    fMode = existing.st_mode & 07777;
  }
  const PathParts parts = SplitPath(fNative);
  fTemporary = std::string(parts.folder) + "." +
               std::string(parts.name.substr(0, kTemporaryNameKept)) + std::string(kTemporaryMark) +
               std::string(kTemporaryRandom, 'X');
  fDescriptor = ::mkostemp(fTemporary.data(), O_CLOEXEC);
  if (fDescriptor < 0) ThrowCannotCreate(fPath, errno);
  // The lock tells a start-up running meanwhile that this temporary file is still being written.
  ::flock(fDescriptor, LOCK_EX);
}

AtomicFileWriter::~AtomicFileWriter() {
  if (fCommitted) return;
  if (fDescriptor >= 0) ::close(fDescriptor);
  ::unlink(fTemporary.c_str());
}

void AtomicFileWriter::Fail(int error) {
  ThrowCannotCreate(fPath, error);
}

void AtomicFileWriter::Write(std::string_view bytes) {
  fFlushed = false;
  const char* data = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t put = ::write(fDescriptor, data, left);
    if (put < 0) {
      if (errno == EINTR) continue;
      Fail(errno);
    }
    data += put;
    left -= static_cast<size_t>(put);
  }
  fWritten += bytes.size();
  StartWriteBack();
}

void AtomicFileWriter::StartWriteBack() {
  // A large file goes to the disk while it is written, so that the flush before the rename waits
  // only for the last piece; the call only starts the writing, and the flush still decides.
  constexpr uint64_t kWriteBackPiece = uint64_t{8} << 20;
  if (fWritten - fWrittenBack < kWriteBackPiece) return;
  ::sync_file_range(fDescriptor, static_cast<off64_t>(fWrittenBack),
                    static_cast<off64_t>(fWritten - fWrittenBack), SYNC_FILE_RANGE_WRITE);
  fWrittenBack = fWritten;
}

void AtomicFileWriter::Flush() {
  if (::fchmod(fDescriptor, static_cast<mode_t>(fMode)) != 0) Fail(errno);
  if (::fsync(fDescriptor) != 0) Fail(errno);
  fFlushed = true;
}

void AtomicFileWriter::Commit() {
  if (!fFlushed) Flush();
  const int descriptor = fDescriptor;
  fDescriptor = -1;
  if (::close(descriptor) != 0) Fail(errno);
  if (::rename(fTemporary.c_str(), fNative.c_str()) != 0) Fail(errno);
  fCommitted = true;
  // The rename itself reaches the disk with the folder. A file system that cannot flush a folder
  // has nothing more to offer, so a failure here changes nothing for the caller.
  const std::string_view folder = SplitPath(fNative).folder;
  const std::string folderPath = folder.empty() ? "." : std::string(folder);
  const int folderDescriptor = ::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderDescriptor >= 0) {
    ::fsync(folderDescriptor);
    ::close(folderDescriptor);
  }
}

bool WritingChangesNothing(const std::string& path, uint64_t size, const PieceCheck& holds,
                           PathForm form) {
  const std::string native = NativePath(path, form);
  struct stat existing {};
  if (::stat(native.c_str(), &existing) != 0 || !S_ISREG(existing.st_mode) ||
      static_cast<uint64_t>(existing.st_size) != size || ::access(native.c_str(), W_OK) != 0) {
    return false;
  }
  try {
    // Compared piece by piece: a start-up checks every statistics file this way, and holding a
    // copy of each would cost more than reading it.
    InputFile file(native, PathForm::AsGiven);
    char buffer[32 * 1024];
    uint64_t compared = 0;
    while (compared < size) {
      const size_t got = file.ReadChunk(
          buffer, static_cast<size_t>(std::min<uint64_t>(sizeof buffer, size - compared)));
      if (got == 0 || !holds(std::string_view(buffer, got))) return false;
      compared += got;
    }
    return file.ReadChunk(buffer, 1) == 0;
  } catch (const UserError&) {
    return false;
  }
}

void WriteWholeFile(const std::string& path, std::string_view bytes, PathForm form) {
  // Replacing a file with itself only costs the disk a flush; start-up rewrites many such files.
  size_t at = 0;
  const auto same = [&](std::string_view piece) {
    const bool equal = bytes.substr(at, piece.size()) == piece;
    at += piece.size();
    return equal;
  };
  if (WritingChangesNothing(path, bytes.size(), same, form)) return;
  AtomicFileWriter writer(path, form);
  writer.Write(bytes);
  writer.Commit();
}

bool IsTemporaryFileName(std::string_view name) {
  const size_t tail = kTemporaryMark.size() + kTemporaryRandom;
  if (name.size() < 1 + tail || name[0] != '.') return false;
  if (name.substr(name.size() - tail, kTemporaryMark.size()) != kTemporaryMark) return false;
  return std::all_of(name.end() - kTemporaryRandom, name.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  });
}

void RemoveStrayTemporaryFiles(const std::string& folder, PathForm form) {
  const std::string native = NativePath(folder, form);
  DIR* directory = ::opendir(native.c_str());
  if (directory == nullptr) return;
  const int folderDescriptor = ::dirfd(directory);
  while (const dirent* entry = ::readdir(directory)) {
    if (!IsTemporaryFileName(entry->d_name)) continue;
    const int fd =
        ::openat(folderDescriptor, entry->d_name, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat info {};
    // A writer holds the lock until its file is renamed or removed.
    if (::fstat(fd, &info) == 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      if (S_ISREG(info.st_mode)) {
        ::unlinkat(folderDescriptor, entry->d_name, 0);
      } else if (S_ISDIR(info.st_mode)) {
        std::error_code ignored;
        std::filesystem::remove_all(std::filesystem::path(native) / entry->d_name, ignored);
      }
    }
    ::close(fd);
  }
  ::closedir(directory);
}

void RemoveStrayTemporaryFilesBeside(const std::string& path, PathForm form) {
  const std::string native = PathThroughLinks(NativePath(path, form), path);
  const std::string_view folder = SplitPath(native).folder;
  RemoveStrayTemporaryFiles(folder.empty() ? "." : std::string(folder), PathForm::AsGiven);
}

bool IsPlainFileName(std::string_view name) {
  return name != "." && name != ".." && name.find_first_of("/\\") == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

bool FileExists(const std::string& path, PathForm form) {
  struct stat info {};
  return ::stat(NativePath(path, form).c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool DirectoryExists(const std::string& path) {
  struct stat info {};
  return ::stat(NativePath(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool CreateDirectory(const std::string& path) {
  return ::mkdir(NativePath(path).c_str(), 0777) == 0;
}

TemporaryFolder::TemporaryFolder(const std::string& target) {
  const PathParts parts = SplitPath(target);
  std::string name = std::string(parts.folder) + "." +
                     std::string(parts.name.substr(0, kTemporaryNameKept)) +
                     std::string(kTemporaryMark) + std::string(kTemporaryRandom, 'X');
  if (::mkdtemp(name.data()) == nullptr) ThrowCannotCreate(target, errno);
  // mkdtemp keeps the folder to its owner; it takes the place of one made as usual.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::chmod(name.c_str(), 0777 & ~mask);
  fLock = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fLock >= 0) ::flock(fLock, LOCK_EX);
  fPath = name + "/";
}

TemporaryFolder::~TemporaryFolder() {
  if (!fReleased) {
    std::error_code ignored;
    std::filesystem::remove_all(fPath, ignored);
  }
  if (fLock >= 0) ::close(fLock);
}

}  // namespace strandelia
