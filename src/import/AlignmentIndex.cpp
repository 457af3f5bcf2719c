/*
 * Looks for the index of a BAM or CRAM file beside it. Candidates are tried in order: for a CRAM
 * ".crai"; for a BAM ".csi" and then ".bai". Each extension is first added to the whole name and
 * then put in place of the file's own extension. The first candidate that exists decides the
 * result. Each candidate keeps its shown name and its path side by side, so messages use the name
 * the user gave.
 */
#include "import/AlignmentIndex.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "base/UserError.h"

namespace strandelia {
namespace {

// "x.bam" with the extension ".bai" in place of its own: "x.bai"; none for a name without one.
std::optional<std::string> WithExtension(const std::string& path, const std::string& extension) {
  const size_t dot = path.find_last_of('.');
  const size_t slash = path.find_last_of('/');
  // A dot before the last slash belongs to a folder's name, so "a.b/x" gives none.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::nullopt;
  return path.substr(0, dot) + extension;
}

std::vector<IndexPlace> Candidates(const IndexPlace& file, bool cram) {
  std::vector<IndexPlace> places;
  for (const char* extension :
       cram ? std::vector<const char*>{".crai"} : std::vector<const char*>{".csi", ".bai"}) {
    // For "x.bam" the order is "x.bam.csi", "x.csi", "x.bam.bai", "x.bai".
    places.push_back({file.shown + extension, file.path + extension});
    const auto shown = WithExtension(file.shown, extension);
    const auto path = WithExtension(file.path, extension);
    // Only when both forms have an extension, so the shown name and the path stay paired.
    if (shown && path) places.push_back({*shown, *path});
  }
  return places;
}

std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "no regular file";
}

bool Older(const struct stat& index, const struct stat& data) {
  if (index.st_mtim.tv_sec != data.st_mtim.tv_sec) {
    return index.st_mtim.tv_sec < data.st_mtim.tv_sec;
  }
  // Equal times do not count as older.
  return index.st_mtim.tv_nsec < data.st_mtim.tv_nsec;
}

}  // namespace

std::optional<IndexPlace> FindAlignmentIndex(const IndexPlace& file, bool cram,
                                             const std::function<void(const std::string&)>& note) {
  for (const IndexPlace& place : Candidates(file, cram)) {
    struct stat index {};
    if (::stat(place.path.c_str(), &index) != 0) {
      // A missing candidate, or a file where a folder should be, moves on to the next one.
      if (errno == ENOENT || errno == ENOTDIR) continue;
      throw UserError(place.shown + ": the index of " + file.shown +
                      " cannot be read: " + std::strerror(errno));
    }
    // Opening a FIFO would wait for a writer, and opening a device may do anything.
    if (!S_ISREG(index.st_mode)) {
      throw UserError(place.shown + ": the index of " + file.shown + " is " +
                      KindOf(index.st_mode) + ", not a file; move it away");
    }
    struct stat data {};
    // When the data file cannot be stat'd, the index is used without the age check.
    if (::stat(file.path.c_str(), &data) == 0 && Older(index, data)) {
      if (note) {
        note(place.shown + " is older than " + file.shown +
             ": the index is not used, the file is read whole");
      }
      // An older index ends the search; later candidates are not tried.
      return std::nullopt;
    }
    return place;
  }
  return std::nullopt;
}

}  // namespace strandelia
