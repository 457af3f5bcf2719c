// The main window's gene searches, map export and about boxes.
#include <cerrno>
#include <cstring>

#include "WorkspaceFolders.h"
#include "catalogue/TrackMenus.h"
#include "fMain.h"
#include "map/MapGeometry.h"
#include "text/FileIo.h"
#include "text/Format.h"
#include "text/TextCase.h"
#include "text/UserError.h"
#include "ui/BmpWriter.h"
#include "ui/ProgressScope.h"

namespace strandelia {
namespace {

constexpr int kGenomeMapWidth = 10000;

}  // namespace

// Finds the menu named "temp" or, on first use, creates it just before the Reset menu and tells
// the host the menu bar changed, so repeated searches share one temp menu.
MenuItem& TForm1::TempMenu() {
  if (MenuItem* menu = MainMenu1.Find("temp")) return *menu;
  auto menu = std::make_unique<MenuItem>("temp");
  menu->plainCaption = true;
  MenuItem& added = MainMenu1.Insert(MainMenu1.IndexOf(*ResetMenu), std::move(menu));
  fHost.MenuChanged();
  return added;
}

// Every item added here sends its own MenuItem to TrackItemClick when clicked, like the other
// track items, and the host is told of the change straight away.
MenuItem& TForm1::AddTempTrackItem(MenuItem& menu, const std::string& caption) {
  MenuItem& item = menu.Add(caption);
  item.plainCaption = true;
  item.hint = "posn";
  item.onClick = [this](MenuItem& sender) { TrackItemClick(sender); };
  fHost.MenuChanged();
  return item;
}

// Writes the matches for the typed ID, tagged with the chosen colour as text, to temp.posn and
// shows that file as a track; when nothing matches, fsl is cleared and only a warning appears.
void TForm1::btnQuickSearchClick() {
  const std::string id = edfgid.text;
  if (!QuickSearchLines(fslGenes, id, ColourToText(ColorBox1.selected), fsl)) {
    fsl.Clear();
    fHost.ShowMessageBox(BoxIcon::Warning, "Warning", "Could not find this fusarium ID!");
    return;
  }
  CheckWorkspaceFolder(fpath, ftemppath);
  fsl.SaveToFile(ftemppath + "temp.posn");
  fsl.Clear();
  MenuItem& menu = TempMenu();
  MenuItem* item = menu.Find("temp");
  // The quick search reuses one "temp" item, adding it only the first time.
  if (item == nullptr) item = &AddTempTrackItem(menu, "temp");
  fHost.ProcessMessages();
  // The entry for the rewritten file is dropped from the displayed list before the click, so
  // TrackItemClick meets it as not shown; the match ignores letter case and only the first such
  // entry is removed.
  for (int i = 0; i < fslDisplayed.Count(); ++i) {
    if (SameText(fslDisplayed[i], "temp\\temp.posn")) {
      fslDisplayed.Delete(i);
      break;
    }
  }
  TrackItemClick(*item);
  RedrawAndShow();
}

void TForm1::Search2Click() {
  fsl.Clear();
  FIDs.FormShow();
  fHost.ShowModal(FIDs);
  // Closing the list without Search leaves everything as it was.
  if (!FIDs.Searched()) return;
  fHost.ProcessMessages();
  const std::string name = FIDs.fname;
  // Fills fsl with the lines for the IDs listed in the dialog, tagged with the colour picked
  // there.
  ListSearchLines(fslGenes, FIDs.fsl, ColourToText(FIDs.fcolor), fsl);
  const std::string path = ftemppath + name + ".posn";
  // A name that is not a plain file name is refused with EINVAL's message before any folder is
  // checked or file written, and fsl is cleared so no lines linger for the next search.
  if (!IsPlainFileName(name)) {
    fsl.Clear();
    throw UserError(Format("Cannot create file \"%s\". %s", path.c_str(), std::strerror(EINVAL)));
  }
  CheckWorkspaceFolder(fpath, ftemppath);
  fsl.SaveToFile(path);
  fsl.Clear();
  // Unlike the quick search, each list search adds another item to the temp menu under the list's
  // name.
  TrackItemClick(AddTempTrackItem(TempMenu(), name));
}

// Temporarily widens the bitmap to 10000 columns spanning positions 1 to FMAXCHROMLEN, redraws
// every chromosome, the tracks and the separators, and saves the result; the width and shown range
// are then put back before RedrawMap.
void TForm1::SaveGenomeMap1Click() {
  WaitCursor wait(fHost);
  MapPicture& map = fMap.FBitMap;
  const int width = map.Width();
  const int32_t first = fMap.fwntfirst;
  const int32_t last = fMap.fwntlast;
  map.SetSize(kGenomeMapWidth, map.Height());
  fMap.fwntfirst = 1;
  fMap.fwntlast = FMAXCHROMLEN;
  fMap.fscale = ScaleOf(1, FMAXCHROMLEN, kGenomeMapWidth);
  map.Clear(fMap.Geometry(fslDisplayed.Count()), FMAXNUMCHROMS);
  for (int n = 1; n <= FMAXNUMCHROMS; ++n) DrawChromosome(n);
  DrawTracks();
  DrawSeparators();
  {
    ProgressScope progress(fHost, "Saving genome_map.bmp", map.Height());
    SaveBmp(map, fpath + "genome_map.bmp", &progress);
  }
  fHost.FileWritten(fpath + "genome_map.bmp");
  map.SetSize(width, map.Height());
  fMap.fwntfirst = first;
  fMap.fwntlast = last;
  RedrawMap();
}

// Saves the picture as it stands, with no redraw.
void TForm1::SaveMap1Click() {
  WaitCursor wait(fHost);
  SaveBmp(fPicture, fpath + "screen_map.bmp");
  fHost.FileWritten(fpath + "screen_map.bmp");
}

void TForm1::About0Click() {
  fHost.ShowModal(AboutBox);
}

void TForm1::About1Click() {
  fHost.ShowModal(AboutBox1);
}

}  // namespace strandelia
