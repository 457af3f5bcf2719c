/*
 * Load sets the caption and product name from the program name and fills the credits with a
 * placeholder notice, which the data folder's credits file replaces whenever that file exists.
 */
#include "dialogs/MapAboutModel.h"

#include "system/FileIo.h"
#include "system/WorkspaceFolders.h"

namespace strandelia {

void MapAboutModel::Load(const std::string& programName, const MapFolders& folders) {
  fCaption = "About " + programName;
  fProductName = programName;
  fCredits.Clear();
  for (const char* line :
       {"Credits", "", "Put your credits for the creation of this particular map in the ",
        "credits file in the _data folder and they will appear here."}) {
    fCredits.Add(line);
  }
  if (FileExists(folders.data + "credits")) {
    fCredits.Clear();
    fCredits.LoadFromFile(folders.data + "credits");
  }
}

}  // namespace strandelia
