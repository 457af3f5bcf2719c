#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/HugePages.h"

namespace strandelia {

// Program paths are built with "\" between folders; this gives the path the file system uses.
std::string NativePath(std::string_view path);

// How a path is written: a program path has "\" between folders (a map's track paths); a path as
// given is the file system's own, used exactly as written, backslashes included (a path typed on
// the command line).
enum class PathForm { Program, AsGiven };
std::string NativePath(std::string_view path, PathForm form);

// What tells one state of a file from another: a change of content or a replacement changes it.
struct FileIdentity {
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t size = 0;
  int64_t modifiedNs = 0;  // modification time in nanoseconds
  // Status change time in nanoseconds, which no call can set: a file rewritten in place with its
  // modification time put back still changes it.
  int64_t changedNs = 0;

  bool operator==(const FileIdentity&) const = default;
};

// The identity of the regular file at path (links followed); none for anything else.
std::optional<FileIdentity> IdentityOf(const std::string& path, PathForm form = PathForm::Program);

// The largest file that may be read whole: the machine's memory.
uint64_t HoldableFileSize();

// An input file opened without blocking and read up to the size it had when opened, never
// further. Only a regular file is accepted: a FIFO, a device or a socket is refused before it is
// opened. Errors throw UserError "Cannot open file "PATH". REASON".
class InputFile {
 public:
  explicit InputFile(const std::string& path, uint64_t sizeLimit = HoldableFileSize());
  InputFile(const std::string& path, PathForm form, uint64_t sizeLimit = HoldableFileSize());
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  int Descriptor() const { return fDescriptor; }
  // The size fstat reported at opening.
  uint64_t Size() const { return static_cast<uint64_t>(fIdentity.size); }
  const FileIdentity& Identity() const { return fIdentity; }
  uint64_t Position() const { return fPosition; }

  // Fills buffer with the next bytes, up to capacity; fewer only at the end, 0 past it. Checks for
  // an interruption first.
  size_t ReadChunk(char* buffer, size_t capacity);
  // Reading goes on from position (at most Size()).
  void SeekTo(uint64_t position);

 private:
  std::string fPath;
  int fDescriptor = -1;
  FileIdentity fIdentity;
  uint64_t fPosition = 0;
};

// Whole-file reading through InputFile.
std::string ReadWholeFile(const std::string& path, PathForm form = PathForm::Program);

// Writes a file so that the target holds either its old content or the whole new one, whatever
// happens: the bytes go to a temporary file beside the target (a name the next start recognises),
// which is flushed to disk and renamed over the target, and the folder is flushed. A writer that
// is never committed removes its temporary file. A symbolic link is written through: its target
// gets the bytes and the link stays. A target that is neither a regular file nor missing (a
// folder, a FIFO, a device) is refused. Errors throw UserError "Cannot create file "PATH". REASON".
class AtomicFileWriter {
 public:
  explicit AtomicFileWriter(const std::string& path, PathForm form = PathForm::Program);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  void Write(std::string_view bytes);
  // Puts what is written on the disk, so that the Commit that follows is only the rename.
  void Flush();
  void Commit();
  const std::string& TemporaryPath() const { return fTemporary; }

 private:
  [[noreturn]] void Fail(int error);
  void StartWriteBack();

  std::string fPath;
  std::string fNative;
  std::string fTemporary;
  int fDescriptor = -1;
  unsigned fMode = 0644;
  bool fCommitted = false;
  bool fFlushed = false;
  uint64_t fWritten = 0;      // bytes written so far
  uint64_t fWrittenBack = 0;  // of which the disk was asked to take this many
};

// Takes the bytes of a file in order, a piece at a time: false as soon as they differ from what
// is expected.
using PieceCheck = std::function<bool(std::string_view piece)>;
// Whether the regular file at path may be written and already holds exactly size bytes, each
// piece of which holds accepts: writing the expected bytes there would change nothing.
bool WritingChangesNothing(const std::string& path, uint64_t size, const PieceCheck& holds,
                           PathForm form = PathForm::Program);

// Writes bytes through AtomicFileWriter; a target that already holds them is left untouched.
void WriteWholeFile(const std::string& path, std::string_view bytes,
                    PathForm form = PathForm::Program);

// Whether a file name is one AtomicFileWriter gives its temporary files.
bool IsTemporaryFileName(std::string_view name);
// Removes the temporary files and folders a killed run left in folder, except those a writer
// still holds.
void RemoveStrayTemporaryFiles(const std::string& folder, PathForm form = PathForm::Program);
// The same in the folder that AtomicFileWriter writes the file at path in (through links): for
// files written outside the map's folders, which no start sweeps.
void RemoveStrayTemporaryFilesBeside(const std::string& path, PathForm form = PathForm::Program);

// A folder filled before it takes its place: made beside target (a path, not ending in "/") with
// a temporary file's name and locked while it lives, so that a start-up running meanwhile leaves
// it alone; removed with all it holds unless Release was called.
class TemporaryFolder {
 public:
  explicit TemporaryFolder(const std::string& target);
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::string& Path() const { return fPath; }
  // The folder has taken its place, or been emptied: it is no longer removed.
  void Release() { fReleased = true; }

 private:
  std::string fPath;
  int fLock = -1;
  bool fReleased = false;
};

// A name that stays inside the folder it is joined to: no "/" or "\", not "." or "..".
bool IsPlainFileName(std::string_view name);

bool FileExists(const std::string& path, PathForm form = PathForm::Program);
bool DirectoryExists(const std::string& path);
// Creates one level; false when it cannot.
bool CreateDirectory(const std::string& path);

}  // namespace strandelia
