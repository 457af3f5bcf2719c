/*
 * Finishes the second rename of a new-map run: it moves the waiting genes track into the genes
 * folder, or clears the old track when the waiting one is empty.
 */
#include "catalogue/PendingGenesTrack.h"

#include <filesystem>

namespace strandelia {

namespace fs = std::filesystem;

void CompletePendingGenesTrack(const std::string& root, PathForm form) {
  const fs::path map(NativePath(root, form));
  const fs::path pending = map / "_data" / kPendingGenesTrack;
  const fs::path folder = map / "genes";
  std::error_code error;
  // symlink_status does not follow links, so a waiting track that is a link is left alone.
  if (!fs::is_regular_file(fs::symlink_status(pending, error))) return;
  if (fs::is_symlink(fs::symlink_status(folder, error))) return;
  const auto size = fs::file_size(pending, error);
  if (error) return;
  if (size == 0) {
    fs::remove(folder / "genes.posn", error);
    fs::remove(folder, error);  // only when nothing else is in it
    fs::remove(pending, error);
    return;
  }
  fs::create_directory(folder, error);
  fs::rename(pending, folder / "genes.posn", error);
}

}  // namespace strandelia
