#pragma once

#include <filesystem>
#include <vector>

namespace strandelia {

// Folders an import makes; those it made go again unless kept, so that a run that fails leaves
// the disk as it was.
class MadeFolders {
 public:
  MadeFolders() = default;
  ~MadeFolders();
  MadeFolders(const MadeFolders&) = delete;
  MadeFolders& operator=(const MadeFolders&) = delete;

  // Makes the folder when it is missing; one another run makes meanwhile is no failure. Throws
  // UserError naming it when something else is in the way or it cannot be made.
  void Make(const std::filesystem::path& folder);
  // Makes the folder and every missing one above it, as mkdir -p does; throws as Make.
  void MakeWithParents(const std::filesystem::path& folder);
  // The folders made stay.
  void Keep() { fKeep = true; }

 private:
  std::vector<std::filesystem::path> fMade;  // the deepest last
  bool fKeep = false;
};

}  // namespace strandelia
