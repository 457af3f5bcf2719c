// The viewer's gene searches and about boxes.
#include <cerrno>
#include <cstring>

#include "base/Format.h"
#include "base/TextCase.h"
#include "base/UserError.h"
#include "genome/GeneSearch.h"
#include "navigation/Locus.h"
#include "system/FileIo.h"
#include "system/WorkspaceFolders.h"
#include "viewer/Viewer.h"

namespace strandelia {

// Finds the top-level "temp" menu, or creates it just before Reset. That places it among the menus
// MarkShownTracks walks between Search and Reset. The host hears of a menu change only when a menu
// is added.
MenuItem& Viewer::TempMenu() {
  if (MenuItem* menu = fMenuBar.Find("temp")) return *menu;
  auto menu = std::make_unique<MenuItem>("temp");
  menu->plainCaption = true;
  MenuItem& added = fMenuBar.Insert(fMenuBar.IndexOf(*fResetMenu), std::move(menu));
  fHost.MenuChanged();
  return added;
}

// Each temp item shows its track as a Posn track when clicked, as a catalogue item does.
MenuItem& Viewer::AddTempTrackItem(MenuItem& menu, const std::string& caption) {
  MenuItem& item = menu.Add(caption);
  item.plainCaption = true;
  item.onClick = [this](MenuItem& chosen) { ShowChosenTrack(chosen, TrackKind::Posn); };
  fHost.MenuChanged();
  return item;
}

void Viewer::QuickSearch() {
  const MapFolders& folders = fData.Folders();
  LineList found;
  // On failure nothing is written, no menu is touched and only a warning box is shown.
  if (!QuickSearchLines(fData.GeneLines(), fControls.GeneIdField().text,
                        ColourToText(fControls.SearchColour().selected), found)) {
    fHost.ShowMessageBox(
        BoxIcon::Warning, "Warning",
        "Could not find gene \"" + std::string(Trim(fControls.GeneIdField().text)) + "\".");
    return;
  }
  CheckWorkspaceFolder(folders.root, folders.temp);
  found.SaveToFile(folders.temp + "temp.posn");
  MenuItem& menu = TempMenu();
  // One "temp" item is reused, so repeated quick searches keep one item that always shows the
  // latest temp.posn.
  MenuItem* item = menu.Find("temp");
  if (item == nullptr) item = &AddTempTrackItem(menu, "temp");
  fHost.ProcessMessages();
  // The earlier temp track is dropped from the shown tracks, ignoring case, before the item is
  // shown again with the new file.
  fTracks.RemoveIgnoringCase("temp\\temp.posn");
  ShowChosenTrack(*item, TrackKind::Posn);
  RedrawAndShow();
  // The first line found, after the colour and column lines.
  if (const std::optional<Locus> gene = LocusOfGene(found[2], fData.Names())) GoToLocus(*gene);
}

void Viewer::SearchIdList() {
  fIdList.OnShow();
  fHost.ShowModal(fIdList);
  // Closing the list without Search leaves everything as it was.
  if (!fIdList.Searched()) return;
  fHost.ProcessMessages();
  const std::string name = fIdList.ListName();
  const MapFolders& folders = fData.Folders();
  LineList found;
  // Counted before the search; the summary gets this count and the id list as it stands
  // afterwards.
  const int wanted = fIdList.Ids().Count();
  ListSearchLines(fData.GeneLines(), fIdList.Ids(), ColourToText(fIdList.Colour()), found);
  const std::string path = folders.temp + name + ".posn";
  // Checked before any folder or file is made. A name that is not a plain file name throws
  // UserError with EINVAL's text, and no file or menu item is left behind.
  if (!IsPlainFileName(name)) {
    throw UserError(Format("Cannot create file \"%s\". %s", path.c_str(), std::strerror(EINVAL)));
  }
  CheckWorkspaceFolder(folders.root, folders.temp);
  found.SaveToFile(path);
  // Unlike QuickSearch, each list search adds a new temp item, named after its list.
  ShowChosenTrack(AddTempTrackItem(TempMenu(), name), TrackKind::Posn);
  fHost.ShowMessageBox(BoxIcon::Information, "Search", ListSearchSummary(wanted, fIdList.Ids()));
}

void Viewer::ShowMapAbout() {
  fHost.ShowModal(fMapAbout);
}

void Viewer::ShowSoftwareAbout() {
  fHost.ShowModal(fSoftwareAbout);
}

}  // namespace strandelia
