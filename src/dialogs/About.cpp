/*
 * Builds the map's about box: a caption from the program name, and credits from _data/credits when
 * present, else a placeholder.
 */
#include "dialogs/About.h"

#include "text/FileIo.h"

namespace strandelia {

void TAboutBox::FormCreate(const std::string& programName, const std::string& programFolder) {
  fCaption = "About " + programName;
  ProductName = programName;
  fpath = programFolder;
  fdatapath = fpath + "_data/";
  RichEdit1.Clear();
  for (const char* line :
       {"Credits", "", "Put your credits for the creation of this particular map in the ",
        "credits file in the _data folder and they will appear here."}) {
    RichEdit1.Add(line);
  }
  if (FileExists(fdatapath + "credits")) {
    // The placeholder is cleared before loading so that the file's lines replace it.
    RichEdit1.Clear();
    RichEdit1.LoadFromFile(fdatapath + "credits");
  }
}

}  // namespace strandelia
