/*
 * Runs the main window. The constructor builds the File and View menus and hooks both range
 * fields' change handlers; Start runs OpenMap and the map-about load through Run; OpenMap builds
 * the catalogue and Reset menus, lists the recent maps, makes the workspace folders and loads
 * colours, chromosomes and genes. Nothing is drawn until OnStartupTimer sets fInitialised. From
 * then on each change of range, tracks or panel size goes through RedrawAndShow, which lays the
 * map out, draws chromosomes, tracks and separators, then puts the picture on screen. Shutdown
 * writes the diagnostics once, whether called directly or from the destructor.
 */
#include "viewer/Viewer.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "base/Format.h"
#include "base/Saturating.h"
#include "base/TextCase.h"
#include "base/UserError.h"
#include "catalogue/PendingGenesTrack.h"
#include "catalogue/TrackMenus.h"
#include "system/FileIo.h"
#include "system/WorkspaceFolders.h"
#include "tracks/RowsFile.h"
#include "viewer/RecentMaps.h"

namespace strandelia {
namespace {

// Where the View menu's choice of names beside the map is kept between sessions.
constexpr const char* kNamesSetting = "namesBesideTheMap";

// Splits at the last "/" or "\": "C:\maps\Yeast.exe" gives "Yeast.exe"; a path with neither comes
// back whole.
std::string FileNameOf(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Cuts at the last dot, so "a.b.exe" gives "a.b".
std::string WithoutExtension(const std::string& name) {
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

// Cuts at the first dot, unlike WithoutExtension: "YEAST.map.exe" becomes "yeast" through LowerAZ,
// then "Yeast".
std::string TitleOf(const std::string& fileName) {
  std::string title = LowerAZ(fileName.substr(0, fileName.find('.')));
  if (!title.empty() && title[0] >= 'a' && title[0] <= 'z')
    title[0] = static_cast<char>(title[0] - 32);
  return title;
}

}  // namespace

// fTrackDrawer is handed references into fData, which is declared, and so built, before it.
Viewer::Viewer(Host& host, ProgramLocation location)
    : fHost(host),
      fLocation(std::move(location)),
      fData(fLocation.programFolder),
      fTrackDrawer(fData.Chromosomes(), fData.Colours(), fData.Diagnostics()),
      fGeneList(host) {
  const std::string fileName = FileNameOf(fLocation.programFile);
  fApplicationTitle = TitleOf(fLocation.mapName.empty() ? fileName : fLocation.mapName);
  // A folder's name has no extension to cut.
  fMapName = fLocation.mapName.empty() ? WithoutExtension(fileName) : fLocation.mapName;
  // The handlers are in place before LoadGenome resets the range, so every later value set keeps
  // the two fields apart.
  fRange.FirstNtField().onChange = [this] { OnFirstNtChanged(); };
  fRange.LastNtField().onChange = [this] { OnLastNtChanged(); };
  BuildMainMenu();
}

// The fShutDown flag makes this call do nothing after an explicit Shutdown.
Viewer::~Viewer() {
  Shutdown();
}

void Viewer::Run(const std::function<void()>& handler) {
  // The host is told the controls changed once the dispatch returns.
  Dispatch(fHost, fApplicationTitle, handler);
  fHost.ControlsChanged();
}

void Viewer::BuildMainMenu() {
  MenuItem& fileMenu = fMenuBar.Add("File");
  fileMenu.Add("New Map...", "newMap").onClick = [this](MenuItem&) { fHost.NewMap(); };
  fileMenu.Add("Open Map...", "openMap").onClick = [this](MenuItem&) { fHost.ChooseMap(); };
  // Left empty here; ListRecentMaps fills it once the map is open.
  fRecentMapsMenu = &fileMenu.Add("Recent Maps");
  fileMenu.Add("-");
  fileMenu.Add("Open Track...", "openTrack").onClick = [this](MenuItem&) { fHost.OpenTracks(); };
  fileMenu.Add("-");
  fileMenu.Add("Save Genome Map").onClick = [this](MenuItem&) { SaveGenomeMap(); };
  fileMenu.Add("Save Screen Map", "saveScreenMap").onClick = [this](MenuItem&) { SaveScreenMap(); };
  fileMenu.Add("Export Figure...", "exportFigure").onClick = [this](MenuItem&) {
    ExportAskedFigure();
  };
  fileMenu.Add("-");
  // Its checked state goes to every track draw and pack; toggling it redraws.
  fWidenItem = &fileMenu.Add("exagerate");
  fWidenItem->autoCheck = true;
  fWidenItem->onClick = [this](MenuItem&) { OnWidenToggled(); };
  fileMenu.Add("-");
  fileMenu.Add("E&xit", "exit").onClick = [this](MenuItem&) { Exit(); };
  MenuItem& viewMenu = fMenuBar.Add("View");
  fNamesItem = &viewMenu.Add("Names Beside the Map", "namesBesideTheMap");
  fNamesItem->autoCheck = true;
  // Any stored value but "hidden", or none at all, shows the names.
  fNamesItem->checked = fHost.Setting(kNamesSetting) != "hidden";
  fNamesItem->onClick = [this](MenuItem& item) {
    fHost.SaveSetting(kNamesSetting, item.checked ? "shown" : "hidden");
  };
  fSearchMenu = &fMenuBar.Add("Search");
  // Enabled only by LoadGenome, once a gene file exists.
  fSearchMenu->enabled = false;
  fSearchMenu->Add("Search...").onClick = [this](MenuItem&) { SearchIdList(); };
  fSearchMenu->Add("-");
}

void Viewer::BuildTrackMenus() {
  // The walk records its folders in fCatalogueFolders, which CreateWorkspaceFolders and later
  // refreshes rely on; a non-empty result is shown as a warning once the menus are in place.
  const std::optional<std::string> stopped = AddCatalogueMenus(
      fMenuBar, fData.Folders().root,
      [this](MenuItem& item, TrackKind kind) { ShowChosenTrack(item, kind); }, {},
      &fCatalogueFolders);
  // Search and Reset bracket the catalogue menus: RefreshCatalogueMenus replaces what lies between
  // them.
  fResetMenu = &fMenuBar.Add("Reset");
  fResetMenu->onOpen = [this](MenuItem&) { OnResetMenuOpening(); };
  fUndoTrackItem = &fResetMenu->Add("Undo Last Gene Display");
  fUndoTrackItem->onClick = [this](MenuItem&) { UndoLastTrack(); };
  fUndoZoomItem = &fResetMenu->Add("Undo Last Zoom", "undoZoom");
  fUndoZoomItem->onClick = [this](MenuItem&) { UndoLastZoom(); };
  fZoomFullyOutItem = &fResetMenu->Add("Zoom Fully Out", "zoomFullyOut");
  fZoomFullyOutItem->onClick = [this](MenuItem&) { ZoomFullyOut(); };
  fResetMenu->Add("Reset").onClick = [this](MenuItem&) { ResetView(); };
  MenuItem& help = fMenuBar.Add("Help");
  help.Add("About " + fMapName, "mapAbout").onClick = [this](MenuItem&) { ShowMapAbout(); };
  help.Add("About Strandelia Software").onClick = [this](MenuItem&) { ShowSoftwareAbout(); };
  fHost.MenuChanged();
  if (stopped) fHost.ShowMessageBox(BoxIcon::Warning, "Warning", *stopped);
}

void Viewer::ListRecentMaps() {
  const std::string current = fData.Folders().root;
  // Remembering first makes the list read back start with this map, which the loop below skips.
  RememberMap(fHost, current);
  const std::vector<std::string> maps = RecentMaps(fHost);
  // Empties the submenu before it is filled again.
  fRecentMapsMenu->TakeRange(0, fRecentMapsMenu->Count());
  // The first is this map.
  for (size_t i = 1; i < maps.size(); ++i) {
    MenuItem& item = fRecentMapsMenu->Add(maps[i]);
    item.plainCaption = true;
    // The folder is copied into the handler, so it outlives the local list.
    item.onClick = [this, folder = maps[i]](MenuItem&) { fHost.SwitchMap(folder); };
  }
  // Disabled when no other map is remembered.
  fRecentMapsMenu->enabled = fRecentMapsMenu->Count() > 0;
  fHost.MenuChanged();
}

void Viewer::OpenMenu(MenuItem& menu) {
  RefreshCatalogueMenus(&menu);
  menu.Open();
}

void Viewer::RefreshCatalogueMenus(const MenuItem* opening) {
  // Nothing is redone until both bracketing menus exist and a walked folder changed.
  if (fSearchMenu == nullptr || fResetMenu == nullptr || !AnyFolderChanged(fCatalogueFolders)) {
    return;
  }
  MenuItem fresh;
  std::vector<WalkedFolder> walked;
  AddCatalogueMenus(
      fresh, fData.Folders().root,
      [this](MenuItem& item, TrackKind kind) { ShowChosenTrack(item, kind); }, {}, &walked);
  // The searches add to the temp menu themselves, and it stays as they left it.
  if (MenuItem* temp = fresh.Find("temp")) fresh.Take(fresh.IndexOf(*temp));
  std::unique_ptr<MenuItem> temp;
  int tempIndex = -1;
  // The current temp menu is taken out so it is not part of the replaced range, then put back at
  // its old index, or just before Reset when fewer menus now stand there.
  if (MenuItem* existing = fMenuBar.Find("temp")) {
    tempIndex = fMenuBar.IndexOf(*existing);
    temp = fMenuBar.Take(tempIndex);
  }
  const bool changed = strandelia::RefreshCatalogueMenus(
      fMenuBar, fMenuBar.IndexOf(*fSearchMenu) + 1, fMenuBar.IndexOf(*fResetMenu), fresh, opening);
  if (temp) fMenuBar.Insert(std::min(tempIndex, fMenuBar.IndexOf(*fResetMenu)), std::move(temp));
  // The next AnyFolderChanged check compares against this walk.
  fCatalogueFolders = std::move(walked);
  if (changed) fHost.MenuChanged();
  // New items start unmarked, so shown tracks are marked again.
  MarkShownTracks();
}

void Viewer::Start() {
  // Each step is dispatched separately, so an error in one is reported on its own.
  Run([this] { OpenMap(); });
  Run([this] { fMapAbout.Load(fMapName, fData.Folders()); });
  fIdList.Reset();
  fGeneList.SetFolders(fData.Folders());
}

void Viewer::OpenMap() {
  // Range changes made while loading do not redraw until the start-up timer fires.
  fInitialised = false;
  fControls.SetCaption(fMapName);
  // A new-map stopped between its two renames: its genes track is put in place before the menus
  // list it.
  if (!WorkspaceFolderProblem(fData.Folders().root, fData.Folders().data)) {
    CompletePendingGenesTrack(fData.Folders().root);
  }
  // Must come before CreateWorkspaceFolders, which reads the folders this walk records.
  BuildTrackMenus();
  ListRecentMaps();
  CreateWorkspaceFolders();
  fData.LoadColours();
  fMap.SetNtPerPixel(12000);
  fMap.HideScrollBar();
  LoadGenome();
  fBand.Cancel();
  fControls.StartTimer(100);
  fHost.TimerChanged();
}

namespace {

struct WorkspaceFolder {
  // A pointer to member lets one table name each of the four folders with its error text.
  std::string MapFolders::*path;
  const char* message;
};

constexpr WorkspaceFolder kWorkspaceFolders[] = {
    {&MapFolders::data, "Could not create missing Data Folder!"},
    {&MapFolders::temp, "Could not create missing Temp Folder!"},
    {&MapFolders::stats, "Could not create missing Stats Folder!"},
    {&MapFolders::seqs, "Could not create missing Seqs Folder!"},
};

}  // namespace

void Viewer::CreateWorkspaceFolders() {
  const MapFolders& folders = fData.Folders();
  for (const WorkspaceFolder& folder : kWorkspaceFolders) {
    const std::string& path = folders.*folder.path;
    // A folder that neither exists nor can be made gets an error box; the others are still tried.
    if (!DirectoryExists(path) && !CreateDirectory(path)) {
      fHost.ShowMessageBox(BoxIcon::Error, "Error", folder.message);
    }
  }
  // What a killed run was writing never became a file of its own.
  // The menus' walk has just read the catalogue's folders; only those it saw a temporary file
  // in are read again.
  if (fCatalogueFolders.empty() || fCatalogueFolders.front().path != folders.root) {
    RemoveStrayTemporaryFiles(folders.root);
  }
  for (const WalkedFolder& folder : fCatalogueFolders) {
    if (folder.mayHoldTemporaryFiles) RemoveStrayTemporaryFiles(folder.path);
  }
  if (!WorkspaceFolderProblem(folders.root, folders.data)) RemoveStrayTemporaryFiles(folders.data);
  // Each of these gets an error box when WorkspaceFolderProblem names one, and is cleared
  // otherwise.
  for (const std::string* folder : {&folders.temp, &folders.stats, &folders.seqs}) {
    if (const auto problem = WorkspaceFolderProblem(folders.root, *folder)) {
      fHost.ShowMessageBox(BoxIcon::Error, "Error", *problem + ".");
    } else {
      RemoveStrayTemporaryFiles(*folder);
    }
  }
  // Large tracks' rows are saved only where the map's own temp folder holds them.
  const bool rowsFolderSafe = !WorkspaceFolderProblem(folders.root, folders.temp) &&
                              !WorkspaceFolderProblem(folders.root, folders.rows);
  if (rowsFolderSafe) {
    RemoveStrayTemporaryFiles(folders.rows);
    RemoveStaleRows(folders.rows);
  }
  // Empty turns saving off, through SetSavingRows passing it to SaveRowsIn.
  fRowsFolder = rowsFolderSafe ? folders.rows : "";
  SetSavingRows(true);
}

void Viewer::LoadGenome() {
  WaitCursor wait(fHost);
  fData.LoadChromosomes();
  // Reset sets the fields to 1..RangeEnd before the map takes them as its visible range.
  fRange.Reset(fData.RangeEnd());
  fMap.SetVisibleRange(fRange.FirstNt(), fRange.LastNt());

  // Without a gene file the Search menu stays disabled.
  if (!fData.HasGeneFile()) return;
  // Without any indexed gene the design text stays; the rest of start-up goes on.
  if (std::optional<std::string> id = fData.LoadGenes()) fControls.SetGeneIdText(std::move(*id));
  // Statistics are written even when LoadGenes found no gene.
  fData.WriteGeneStatistics();
  fControls.EnableGeneSearch();
  fSearchMenu->enabled = true;
  fHost.MenuChanged();
}

void Viewer::OnStartupTimer() {
  // The timer fires once: it is stopped before the first draw.
  fControls.StopTimer();
  fHost.TimerChanged();
  fInitialised = true;
  OnPanelResized();
}

void Viewer::Exit() {
  fHost.CloseMainWindow();
}

void Viewer::Shutdown() {
  if (fShutDown) return;
  fShutDown = true;
  Run([this] { fData.SaveDiagnostics(); });
  fData.Release();
}

void Viewer::SetPanelClientSize(int width, int height, int scrollBarWidth) {
  // Far beyond any screen or figure, and far from the limits of the geometry's arithmetic.
  fMap.SetPanelClientSize(std::clamp(width, 0, kLargestPanelSide),
                          std::clamp(height, 0, kLargestPanelSide),
                          std::clamp(scrollBarWidth, 0, kLargestPanelSide));
}

void Viewer::SizeMap() {
  // Every track gets one base row here; spread lanes come only from LayOutMap.
  fMap.SizeMap(MapLayout(fData.ChromosomeCount(), fTracks.Count(), kRowHeight));
}

MapLayout Viewer::SpreadLayout(const DrawGeometry& geometry) {
  MapLayout layout(fData.ChromosomeCount(), fTracks.Count(), kRowHeight);
  for (int k = 0; k < fTracks.Count(); ++k) {
    const std::optional<TrackKind> kind = TrackKindOfName(fTracks[k]);
    // Tracks of unknown kind or collapsed mode keep their single base row.
    if (!kind || fTracks.ModeOf(k) == TrackMode::Collapsed) continue;
    const std::shared_ptr<const TrackLanes> lanes =
        fTrackDrawer.PackTrack(*kind, NativePath(fData.Folders().root + fTracks[k]),
                               fTracks.ModeOf(k), geometry, fWidenItem->checked, &fHost);
    // A track whose lanes cannot be packed keeps its base row.
    if (lanes) layout.SpreadRow(k, lanes->LaneHeight(), lanes->LaneCounts());
  }
  return layout;
}

MapLayout Viewer::LayOutMap() {
  MapLayout layout(fData.ChromosomeCount(), fTracks.Count(), kRowHeight);
  fMap.SizeMap(layout);
  if (!fTracks.AnySpread()) return layout;
  // Lanes make the map taller, which may bring a scroll bar that narrows it and changes the
  // scale the lanes were packed at: then they are packed once more.
  for (int pass = 0; pass < 2; ++pass) {
    const int32_t scale = fMap.NtPerPixel();
    layout = SpreadLayout(fMap.Geometry());
    fMap.SizeMap(layout);
    if (fMap.NtPerPixel() == scale) break;
  }
  return layout;
}

void Viewer::RedrawMap() {
  ++fRedrawCount;
  fMap.SetVisibleRange(fRange.FirstNt(), fRange.LastNt());
  fMap.DrawChromosomes(fData.Chromosomes().lengths, LayOutMap());
  DrawTracks();
  fMap.DrawSeparators();
}

void Viewer::SetTrackMode(int k, TrackMode mode) {
  // An out-of-range row or an unchanged mode draws nothing.
  if (k < 0 || k >= fTracks.Count() || fTracks.ModeOf(k) == mode) return;
  fTracks.SetMode(k, mode);
  RedrawAndShow();
}

void Viewer::DrawTracks() {
  std::vector<std::string> paths;
  const std::shared_ptr<const SystemPalette> palette = CurrentPalette(fHost);
  for (int k = 0; k < fTracks.Count(); ++k) {
    const std::string& path = fTracks[k];
    // Every row's path is kept, drawn or not, so KeepOnly drops only the caches of tracks no
    // longer shown.
    paths.push_back(NativePath(fData.Folders().root + path));
    const std::optional<TrackKind> kind = TrackKindOfName(path);
    if (!kind) continue;
    // A failed draw shows a file-not-found box and the other tracks are still drawn.
    if (!fTrackDrawer.DrawTrack(*kind, fMap.Picture(), paths.back(), k, fTracks.ModeOf(k),
                                fWidenItem->checked, palette, &fHost)) {
      fHost.ShowMessageBox(BoxIcon::None, fApplicationTitle,
                           Format("File not found: \"%s\"", paths.back().c_str()));
    }
  }
  fTrackDrawer.KeepOnly(paths);
}

void Viewer::ShowMap() {
  // Pictures share what they draw: putting one on screen copies no pixels.
  fPicture = fMap.Picture();
  fBand.Hide();
  fHost.PictureChanged();
}

void Viewer::RedrawAndShow() {
  RedrawMap();
  ShowMap();
}

void Viewer::OnPanelResized() {
  // Before the start-up timer fires nothing is sized or drawn.
  if (!fInitialised) return;
  SizeMap();
  RedrawAndShow();
}

void Viewer::ScrollTo(int position) {
  fMap.ScrollTo(position);
}

void Viewer::OnFirstNtChanged() {
  // Raises the last field's minimum so the range stays at least as wide as NarrowestSpan gives for
  // the overlay's width.
  fRange.KeepLastAfterFirst(NarrowestSpan(fMap.OverlayRect().width));
  if (fInitialised) RedrawAndShow();
}

void Viewer::OnLastNtChanged() {
  fRange.KeepFirstBeforeLast(NarrowestSpan(fMap.OverlayRect().width));
  if (fInitialised) RedrawAndShow();
}

void Viewer::ShowChosenTrack(const MenuItem& item, TrackKind kind) {
  fTracks.Show(TrackPathOf(item, kind));
  MarkShownTracks();
  OnPanelResized();
}

void Viewer::ShowTrackAt(const std::string& trackPath) {
  // Refreshing first lets a track file just written appear in the menus before it is looked up.
  RefreshCatalogueMenus();
  const MenuItem* item = FindTrackItem(fMenuBar, trackPath);
  const std::optional<TrackKind> kind =
      TrackKindOfName(std::string_view(trackPath).substr(trackPath.rfind('\\') + 1));
  if (item == nullptr || !kind) {
    throw UserError("The track \"" + trackPath + "\" is not in the menus");
  }
  ShowChosenTrack(*item, *kind);
}

void Viewer::HideTrack(int k) {
  fTracks.RemoveAt(k);
  MarkShownTracks();
  OnPanelResized();
}

void Viewer::MoveTrack(int k, int by) {
  fTracks.Move(k, by);
  RedrawAndShow();
}

void Viewer::ZoomTo(int32_t first, int32_t last) {
  // No redraw here: the fields' change handlers redraw once the viewer is initialised.
  fRange.ZoomTo(first, last);
}

void Viewer::ZoomFullyOut() {
  fRange.ZoomFullyOut();
  RedrawAndShow();
}

void Viewer::UndoLastZoom() {
  // With nothing to undo the view zooms fully out, which clears the history and shows the whole
  // range.
  if (!fRange.UndoLastZoom()) ZoomFullyOut();
  RedrawAndShow();
}

void Viewer::UndoLastTrack() {
  fTracks.RemoveLast();
  MarkShownTracks();
  RedrawAndShow();
}

void Viewer::ResetView() {
  fTracks.Clear();
  MarkShownTracks();
  // Unlike ZoomFullyOut, the zoom history stays.
  fRange.ShowWhole();
  RedrawAndShow();
}

void Viewer::OnResetMenuOpening() {
  // Each item's state is set just before the menu shows: undo items need something to undo.
  fUndoTrackItem->enabled = !fTracks.Empty();
  fUndoZoomItem->enabled = !fRange.History().Empty();
  fZoomFullyOutItem->enabled = !fRange.History().Empty();
  fHost.MenuChanged();
}

void Viewer::OnWidenToggled() {
  RedrawAndShow();
}

}  // namespace strandelia
