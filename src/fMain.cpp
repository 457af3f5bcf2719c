/*
 * Builds and runs the main window. The constructor sets the titles and the File and Search menus.
 * CreateWindows runs FormCreate, which sets the workspace folder paths, adds the catalogue menus,
 * makes the folders, loads the colours and the genome, then starts a timer. Only when that timer
 * fires is the window marked initialised, and before that no resize or spin change draws anything.
 * Each redraw reads the spin edits' range into the map view, then draws the chromosomes, the
 * displayed tracks and the separators. The zoom history and the displayed-track list back the
 * Reset menu.
 */
#include "fMain.h"

#include <algorithm>
#include <cstdint>

#include "WorkspaceFolders.h"
#include "catalogue/TrackMenus.h"
#include "genome/ChromosomeTable.h"
#include "genome/Statistics.h"
#include "map/MapGeometry.h"
#include "navigation/RegionReport.h"
#include "navigation/ZoomHistory.h"
#include "text/Fields.h"
#include "text/FileIo.h"
#include "text/Format.h"
#include "text/TextCase.h"

namespace strandelia {
namespace {

// Keeps what follows the last "/" or "\", so "maps\fungus.exe" gives "fungus.exe"; a name without
// either comes back whole.
std::string FileNameOf(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Cuts at the last dot, so "fungus.v2.exe" gives "fungus.v2".
std::string WithoutExtension(const std::string& name) {
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

// Adds in 64 bits and clamps into the 32-bit range, so INT32_MAX plus 1000 stays INT32_MAX instead
// of wrapping.
int32_t SaturatedAdd(int32_t value, int delta) {
  const int64_t sum = int64_t{value} + delta;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

// Takes the name up to its first dot, lower-cased, then raises an ASCII first letter: "FUNGUS.exe"
// gives "Fungus".
std::string TitleOf(const std::string& fileName) {
  std::string title = LowerAZ(fileName.substr(0, fileName.find('.')));
  if (!title.empty() && title[0] >= 'a' && title[0] <= 'z')
    title[0] = static_cast<char>(title[0] - 32);
  return title;
}

}  // namespace

// fTrackDrawer keeps fChromosomes, fColours and fDiagnostics, which the header declares before it,
// so they are already built when it receives them.
TForm1::TForm1(Host& host, ProgramLocation location)
    : fTrackDrawer(host, fChromosomes, fColours, fDiagnostics),
      GeneListDlg(host),
      fHost(host),
      fLocation(std::move(location)) {
  const std::string fileName = FileNameOf(fLocation.programFile);
  fApplicationTitle = TitleOf(fLocation.mapName.empty() ? fileName : fLocation.mapName);
  // A folder's name has no extension to cut.
  fname = fLocation.mapName.empty() ? WithoutExtension(fileName) : fLocation.mapName;
  // Each spin step moves the range by 1000 nucleotides.
  seFirstnt.SetIncrement(1000);
  seLastnt.SetIncrement(1000);
  // The handlers capture this; the class cannot be copied, so the captured pointer stays valid for
  // the window's lifetime.
  seFirstnt.onChange = [this] { seFirstntChange(); };
  seLastnt.onChange = [this] { seLastntChange(); };
  BuildMainMenu();
}

// FormDestroy guards itself, so an earlier explicit call followed by this one saves the log only
// once.
TForm1::~TForm1() {
  FormDestroy();
}

// Tells the host the controls changed after every handler, including one that failed inside
// Dispatch.
void TForm1::Run(const std::function<void()>& handler) {
  Dispatch(fHost, fApplicationTitle, handler);
  fHost.ControlsChanged();
}

void TForm1::BuildMainMenu() {
  File1 = &MainMenu1.Add("File", "File1");
  File1->Add("Save Genome Map", "SaveGenomeMap1").onClick = [this](MenuItem&) {
    SaveGenomeMap1Click();
  };
  File1->Add("Save Screen Map", "SaveMap1").onClick = [this](MenuItem&) { SaveMap1Click(); };
  File1->Add("-", "N8");
  // With autoCheck on, a click flips the check before exagerate1Click redraws, and DrawTracks
  // passes that check to every track it draws.
  exagerate1 = &File1->Add("exagerate", "exagerate1");
  exagerate1->autoCheck = true;
  exagerate1->onClick = [this](MenuItem&) { exagerate1Click(); };
  File1->Add("-", "N7");
  File1->Add("E&xit", "Exit1").onClick = [this](MenuItem&) { Exit1Click(); };
  Search1 = &MainMenu1.Add("Search", "Search1");
  // Stays disabled until LoadGenome has read a genes file.
  Search1->enabled = false;
  Search1->Add("Search...", "Search2").onClick = [this](MenuItem&) { Search2Click(); };
  Search1->Add("-", "N6");
}

void TForm1::BuildTrackMenus() {
  // The catalogue menus go in before Reset and Help, so they come right after Search; the message
  // in stopped, if any, is shown only after the finished menu has been sent to the host.
  const std::optional<std::string> stopped =
      AddCatalogueMenus(MainMenu1, fpath, [this](MenuItem& item) { TrackItemClick(item); });
  ResetMenu = &MainMenu1.Add("Reset", "ResetMenu");
  // Refreshes which Reset entries are enabled each time the menu opens, from the current track
  // list and zoom history.
  ResetMenu->onOpen = [this](MenuItem&) { ResetMenuClick(); };
  UndoGeneDisplay = &ResetMenu->Add("Undo Last Gene Display", "UndoGeneDisplay");
  UndoGeneDisplay->onClick = [this](MenuItem&) { UndoGeneDisplayClick(); };
  UndoZoom = &ResetMenu->Add("Undo Last Zoom", "UndoZoom");
  UndoZoom->onClick = [this](MenuItem&) { UndoZoomClick(); };
  ZoomFullyOut1 = &ResetMenu->Add("Zoom Fully Out", "ZoomFullyOut1");
  ZoomFullyOut1->onClick = [this](MenuItem&) { ZoomFullyOutClick(); };
  ResetMenu->Add("Reset", "Reset1").onClick = [this](MenuItem&) { Reset1Click(); };
  MenuItem& help = MainMenu1.Add("Help", "Help1");
  help.Add("About " + fname, "About0").onClick = [this](MenuItem&) { About0Click(); };
  help.Add("About Strandelia Software", "About1").onClick = [this](MenuItem&) { About1Click(); };
  fHost.MenuChanged();
  if (stopped) fHost.ShowMessageBox(BoxIcon::Warning, "Warning", *stopped);
}

void TForm1::CreateWindows() {
  // FormCreate and the about box are created through Run, so a failure in either ends in the error
  // box; the two dialogs after them are created directly.
  Run([this] { FormCreate(); });
  Run([this] { AboutBox.FormCreate(fname, fLocation.programFolder); });
  FIDs.FormCreate();
  GeneListDlg.FormCreate(fLocation.programFolder);
}

void TForm1::FormCreate() {
  fInitialised = false;
  Caption = fname;
  fpath = fLocation.programFolder;
  // Set before anything can stop start-up, so that shutdown always writes the error log where it
  // belongs.
  SetWorkspacePaths();
  BuildTrackMenus();
  CreateWorkspaceFolders();
  // Runs after CreateWorkspaceFolders, because the colors file lives in _data.
  fslColors.LoadFromFile(fdatapath + "colors");
  fColours.Load(fslColors);
  fMap.fscale = 12000;
  fMap.VScrollBar.visible = false;
  LoadGenome();
  fDrawing = false;
  // Timer1Timer fires once, sets fInitialised and draws the first map; until then panScrollResize
  // does nothing.
  Timer1.interval = 100;
  Timer1.enabled = true;
  fHost.TimerChanged();
}

namespace {

// One row per workspace folder: the member pointer lets a single table both set each path and
// check it.
struct WorkspaceFolder {
  const char* name;
  std::string TForm1::*field;
  const char* message;
};

constexpr WorkspaceFolder kWorkspaceFolders[] = {
    {"_data", &TForm1::fdatapath, "Could not create missing Data Folder!"},
    {"temp", &TForm1::ftemppath, "Could not create missing Temp Folder!"},
    {"_stats", &TForm1::fstatspath, "Could not create missing Stats Folder!"},
    {"_seqs", &TForm1::fseqspath, "Could not create missing Seqs Folder!"},
};

}  // namespace

void TForm1::SetWorkspacePaths() {
  // With fpath "maps/fungus/", the data row gives "maps/fungus/_data/".
  for (const WorkspaceFolder& folder : kWorkspaceFolders)
    this->*folder.field = fpath + folder.name + "/";
}

void TForm1::CreateWorkspaceFolders() {
  for (const WorkspaceFolder& folder : kWorkspaceFolders) {
    const std::string& path = this->*folder.field;
    // A folder that cannot be created gets an error box, and start-up goes on.
    if (!DirectoryExists(path) && !CreateDirectory(path)) {
      fHost.ShowMessageBox(BoxIcon::Error, "Error", folder.message);
    }
  }
  // What a killed run was writing never became a file of its own.
  RemoveStrayTemporaryFiles(fpath);
  // _data is not checked here; stray temporary files are removed only from folders that report no
  // problem.
  for (const std::string* folder : {&ftemppath, &fstatspath, &fseqspath}) {
    if (const auto problem = WorkspaceFolderProblem(fpath, *folder)) {
      fHost.ShowMessageBox(BoxIcon::Error, "Error", *problem + ".");
    } else {
      RemoveStrayTemporaryFiles(*folder);
    }
  }
}

void TForm1::LoadGenome() {
  WaitCursor wait(fHost);
  fslScaf.LoadFromFile(fdatapath + "chromosomes");
  // The chromosome count sets the number of bands; the id numbers and lengths are built from the
  // same table.
  FMAXNUMCHROMS = PrepareChromosomeTable(fslScaf);
  BuildIdNumbers(fslScaf, FMAXNUMCHROMS, fslidnum, fChromosomes);
  int32_t longest = 0;
  for (int32_t length : fChromosomes.lengths) longest = std::max(longest, length);
  // The spin edits' upper bound comes from the longest chromosome, passed through WholeRangeEnd.
  FMAXCHROMLEN = WholeRangeEnd(longest);

  // Minimum, then maximum, then value, so each value is set against bounds that already hold; fMap
  // takes the value back from the spin edit.
  seFirstnt.SetMinValue(1);
  seFirstnt.SetMaxValue(FMAXCHROMLEN);
  seFirstnt.SetValue(1);
  fMap.fwntfirst = seFirstnt.Value();
  seLastnt.SetMinValue(1);
  seLastnt.SetMaxValue(FMAXCHROMLEN);
  seLastnt.SetValue(FMAXCHROMLEN);
  fMap.fwntlast = seLastnt.Value();

  // Without a genes file the map still shows chromosomes, but gene search stays disabled.
  if (!FileExists(fdatapath + "genes")) return;
  fslGenes.LoadFromFile(fdatapath + "genes");
  IndexGenes();
  CheckWorkspaceFolder(fpath, fstatspath);
  SaveGeneFiles(scafs, fslScaf, fstatspath);
  WriteStats(fslStats, scafs, fslScaf, fstatspath);
  edfgid.enabled = true;
  ColorBox1.enabled = true;
  btnQuickSearch.enabled = true;
  Search1->enabled = true;
  fHost.MenuChanged();
}

void TForm1::IndexGenes() {
  // Without any indexed gene the design text stays; the rest of start-up goes on.
  if (auto id = strandelia::IndexGenes(fslGenes, fChromosomes, FMAXNUMCHROMS, scafs))
    edfgid.text = *id;
}

void TForm1::Timer1Timer() {
  // Disabling itself first makes the timer one-shot.
  Timer1.enabled = false;
  fHost.TimerChanged();
  fInitialised = true;
  panScrollResize();
}

void TForm1::Exit1Click() {
  fHost.CloseMainWindow();
}

void TForm1::FormDestroy() {
  if (fDestroyed) return;
  fDestroyed = true;
  // Runs through Run so a failure while saving the log reaches the error box instead of escaping
  // the destructor.
  Run([this] {
    CheckWorkspaceFolder(fpath, fstatspath);
    fDiagnostics.Save(fstatspath + "error-log");
  });
  fslStats.Clear();
  scafs.Clear();
}

void TForm1::SetPanelClientSize(int width, int height, int scrollBarWidth) {
  // Far beyond any screen or figure, and far from the limits of the geometry's arithmetic.
  fMap.panelWidth = std::clamp(width, 0, kLargestPanelSide);
  fMap.panelHeight = std::clamp(height, 0, kLargestPanelSide);
  fMap.scrollBarWidth = std::clamp(scrollBarWidth, 0, kLargestPanelSide);
}

void TForm1::SizeMap() {
  fMap.SizeMap(FMAXNUMCHROMS, fslDisplayed.Count());
}

void TForm1::ClearMap() {
  fMap.ClearMap(FMAXNUMCHROMS, fslDisplayed.Count());
}

void TForm1::DrawChromosome(int n) {
  fMap.DrawChromosome(n, fChromosomes.lengths.at(static_cast<size_t>(n)));
}

void TForm1::DrawChromosomes() {
  fMap.DrawChromosomes(fChromosomes.lengths, FMAXNUMCHROMS, fslDisplayed.Count());
}

void TForm1::DrawSeparators() {
  fMap.DrawSeparators();
}

// The visible range is read from the spin edits on every redraw; separators are drawn last, over
// the tracks.
void TForm1::RedrawMap() {
  ++fRedrawCount;
  fMap.fwntfirst = seFirstnt.Value();
  fMap.fwntlast = seLastnt.Value();
  DrawChromosomes();
  DrawTracks();
  DrawSeparators();
}

void TForm1::DrawTracks() {
  std::vector<std::string> paths;
  // k is the track's row on the map; every displayed path goes into paths, even one of unknown
  // kind that is not drawn.
  for (int k = 0; k < fslDisplayed.Count(); ++k) {
    const std::string& path = fslDisplayed[k];
    paths.push_back(NativePath(fpath + path));
    if (const auto kind = TrackKindOf(ExtensionOf(path))) {
      fTrackDrawer.DrawTrack(*kind, fMap.FBitMap, paths.back(), k, exagerate1->checked,
                             fApplicationTitle);
    }
  }
  // Given the full list of displayed paths, including undrawn ones, and called after every track
  // has been drawn.
  fTrackDrawer.KeepOnly(paths);
}

void TForm1::ShowMap() {
  // Pictures share what they draw: putting one on screen copies no pixels.
  fPicture = fMap.FBitMap;
  // A new picture hides any rubber band left from the old one.
  fBandVisible = false;
  fHost.PictureChanged();
}

void TForm1::RedrawAndShow() {
  RedrawMap();
  ShowMap();
}

void TForm1::panScrollResize() {
  if (!fInitialised) return;
  SizeMap();
  RedrawAndShow();
}

void TForm1::VScrollBarChange() {
  fMap.VScrollBarChange();
}

void TForm1::seFirstntChange() {
  // Last may not go below first plus the label image's width: first 5000 with width 200 gives a
  // minimum of 5200.
  seLastnt.SetMinValue(SaturatedAdd(seFirstnt.Value(), fMap.labImage.width));
  if (fInitialised) RedrawAndShow();
}

void TForm1::seLastntChange() {
  seFirstnt.SetMaxValue(SaturatedAdd(seLastnt.Value(), -fMap.labImage.width));
  if (fInitialised) RedrawAndShow();
}

void TForm1::TrackItemClick(MenuItem& sender) {
  ShowTrack(fslDisplayed, TrackPathOf(sender));
  panScrollResize();
}

void TForm1::SetRange(int32_t first, int32_t last) {
  seFirstnt.SetValue(first);
  seLastnt.SetValue(last);
}

void TForm1::ZoomTo(int32_t first, int32_t last) {
  // Only first is raised to 1; the range is recorded in the zoom history that UndoZoom reads.
  if (first < 1) first = 1;
  SetRange(first, last);
  RecordZoom(fslZoomed, first, last);
}

void TForm1::ZoomFullyOut() {
  // Empties the zoom history, so Undo Last Zoom and Zoom Fully Out are disabled the next time the
  // Reset menu opens.
  fslZoomed.Clear();
  SetRange(1, FMAXCHROMLEN);
  RedrawAndShow();
}

void TForm1::ZoomFullyOutClick() {
  ZoomFullyOut();
}

void TForm1::UndoZoomClick() {
  const UndoneZoom undone = strandelia::UndoZoom(fslZoomed);
  // The earlier range comes back when there is one; with no history left the view also zooms fully
  // out.
  if (undone.range) SetRange(undone.range->first, undone.range->second);
  if (!undone.historyLeft) ZoomFullyOut();
  RedrawAndShow();
}

void TForm1::UndoGeneDisplayClick() {
  // Removes the most recently shown track; with no track shown it only redraws.
  if (!fslDisplayed.Empty()) fslDisplayed.Delete(fslDisplayed.Count() - 1);
  RedrawAndShow();
}

void TForm1::Reset1Click() {
  fslDisplayed.Clear();
  SetRange(1, FMAXCHROMLEN);
  RedrawAndShow();
}

void TForm1::ResetMenuClick() {
  UndoGeneDisplay->enabled = !fslDisplayed.Empty();
  UndoZoom->enabled = !fslZoomed.Empty();
  ZoomFullyOut1->enabled = !fslZoomed.Empty();
  fHost.MenuChanged();
}

void TForm1::exagerate1Click() {
  RedrawAndShow();
}

}  // namespace strandelia
