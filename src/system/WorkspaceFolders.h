#pragma once

#include <optional>
#include <string>

#include "system/FileIo.h"

namespace strandelia {

// The folders of a map, each ending in "/": the program folder and the workspace folders in it.
struct MapFolders {
  std::string root;
  std::string data;   // _data/
  std::string temp;   // temp/
  std::string stats;  // _stats/
  std::string seqs;   // _seqs/
  // temp/.rows/: the saved rows of large tracks, out of the menus' sight.
  std::string rows;
};

// The folders of the map in programFolder (ending in "/").
MapFolders FoldersOf(const std::string& programFolder);

// Why the viewer may not write into folder, a workspace folder of programFolder (both ending in
// "/"): it is a link, or it resolves outside the program folder. None when it may, and when it
// is missing or no folder (writing into it then fails on its own).
std::optional<std::string> WorkspaceFolderProblem(const std::string& programFolder,
                                                  const std::string& folder,
                                                  PathForm form = PathForm::Program);

// Throws UserError with that text, so that nothing is written through such a folder.
void CheckWorkspaceFolder(const std::string& programFolder, const std::string& folder);

}  // namespace strandelia
