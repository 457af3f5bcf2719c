#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "catalogue/TrackMenus.h"
#include "dialogs/GeneListModel.h"
#include "dialogs/IdListModel.h"
#include "dialogs/MapAboutModel.h"
#include "dialogs/SoftwareAboutModel.h"
#include "figures/Figure.h"
#include "figures/MapWords.h"
#include "map/MapView.h"
#include "map/TrackDrawer.h"
#include "navigation/MapPlace.h"
#include "navigation/Pointer.h"
#include "system/ProgramLocation.h"
#include "tracks/TrackKinds.h"
#include "ui/Controls.h"
#include "ui/Host.h"
#include "ui/MenuItem.h"
#include "ui/SpinEdit.h"
#include "viewer/DisplayedTracks.h"
#include "viewer/DragBand.h"
#include "viewer/MainControls.h"
#include "viewer/MapData.h"
#include "viewer/ViewRange.h"

namespace strandelia {

// The main window's model: wires the map's data, the view range, the displayed tracks, the drag
// band, the controls and the dialogs, and runs every handler the front ends call.
class Viewer {
 public:
  Viewer(Host& host, ProgramLocation location);
  ~Viewer();
  Viewer(const Viewer&) = delete;
  Viewer& operator=(const Viewer&) = delete;

  // Application title: the program file's name up to its first ".", the rest lower-cased.
  const std::string& ApplicationTitle() const { return fApplicationTitle; }
  // Runs a handler through the one dispatch point that turns errors into the error box.
  void Run(const std::function<void()>& handler);

  // Opens the map, then readies the dialogs, in the order the program starts its windows.
  void Start();
  // Reads the map folder: menus, workspace folders, colours, chromosomes and genes.
  void OpenMap();
  // The start-up timer fired: the map is sized and drawn for the first time.
  void OnStartupTimer();
  // Writes the error log once; later calls do nothing.
  void Shutdown();
  void Exit();

  // The map panel's client size as the window lays it out, in the map's pixels: on a screen of
  // device pixel ratio 2 a window reports twice its logical size, and its scroll bar is as wide.
  // Each is clamped to 0..kLargestPanelSide.
  static constexpr int kLargestPanelSide = 65536;
  void SetPanelClientSize(int width, int height, int scrollBarWidth = ScrollBarState::kWidth);
  void OnPanelResized();
  // The user moved the map's scroll bar.
  void ScrollTo(int position);
  void SizeMap();
  void RedrawMap();
  // Sizes the map for the visible range, with the lanes of every spread track, and returns its
  // layout.
  MapLayout LayOutMap();
  // The layout of a map of geometry's view: every spread track's lanes packed for it.
  MapLayout SpreadLayout(const DrawGeometry& geometry);
  // Where the bands and rows of the map on screen lie.
  MapLayout ShownLayout() const;

  void ZoomTo(int32_t first, int32_t last);
  // Goes to what a locus text names (a chromosome, a range on one, a gene), as a zoom does, and
  // scrolls its band into view; a text that names nothing leaves the view and says why in the
  // status line.
  void GoTo(const std::string& text);
  // Moves the visible range along the genome by tenths of its width (negative: left), or by
  // columns of the map, within the genome; a run of pans is one zoom to undo.
  void PanTenths(int tenths);
  void PanColumns(int columns);
  // The band gone to last, for the window to mark for a moment, and how many go-tos there were.
  int GoToCount() const { return fGoToCount; }
  int LastGoneToBand() const { return fLastGoneToBand; }
  // What the locus box offers as the user types: chromosome ids and gene names.
  std::vector<std::string> LocusNames() const;
  void ZoomFullyOut();
  void UndoLastZoom();
  void UndoLastTrack();
  void ResetView();
  void OnResetMenuOpening();
  // What front ends call when a menu opens: the catalogue menus come in line with their folders
  // first, when one changed, then the menu's own opening runs. The menu itself stays.
  void OpenMenu(MenuItem& menu);
  // Brings the catalogue menus in line with the folders, when one changed since they were read:
  // track files added, renamed or removed by this program or another.
  void RefreshCatalogueMenus(const MenuItem* opening = nullptr);
  void OnWidenToggled();
  void ShowChosenTrack(const MenuItem& item, TrackKind kind);
  // Shows the track of a path ("bed\\peaks.posn") that was just written into the map, once the
  // menus list it.
  void ShowTrackAt(const std::string& trackPath);
  // Closes this map for the one in folder, as a fresh start on it would open it.
  void SwitchMap(const std::string& folder) { fHost.SwitchMap(folder); }
  // Takes the track of display row k off the map, or moves it by rows up (negative) or down.
  void HideTrack(int k);
  void MoveTrack(int k, int by);
  // Lays out the overlapping rows of the track of display row k as mode says, and redraws.
  void SetTrackMode(int k, TrackMode mode);

  // Shows a text in the status line until the pointer's next readout.
  void ShowStatus(std::string text) { fControls.SetStatus(std::move(text)); }
  void SetGeneIdText(std::string text) { fControls.SetGeneIdText(std::move(text)); }
  void ChooseSearchColour(uint32_t colour) { fControls.ChooseSearchColour(colour); }
  void QuickSearch();
  void SearchIdList();
  void SaveGenomeMap();
  void SaveScreenMap();
  // Writes a figure of the map as shown, or of the whole genome, with the names and the ruler;
  // the format comes from the path's extension.
  void ExportFigure(const std::string& path, const FigureOptions& options, bool wholeGenome);
  // Asks the host how, and exports the figure; the answer is remembered for the next time.
  void ExportAskedFigure();
  // The words the map's margin and ruler show for the map as it is drawn.
  MapSubject Subject() const;
  // Whether the window shows the chromosome and track names beside the map (View menu).
  bool NamesShown() const { return fNamesItem->checked; }
  void ShowMapAbout();
  void ShowSoftwareAbout();

  void OnPointerDown(MouseButton button, ShiftState shift, int x, int y);
  void OnPointerMove(ShiftState shift, int x, int y);
  void OnPointerUp(MouseButton button, ShiftState shift, int x, int y);
  // The chromosome band, track row and nucleotides at a point of the map bitmap; none over white
  // and outside the bands.
  std::optional<MapPlace> PlaceAt(int x, int y) const;
  // What the features under a point of the map are, a line each; empty where there are none.
  std::vector<std::string> FeaturesAt(int x, int y) const;
  // The named features of the bands that map rows [top, bottom) of the picture on screen meet.
  const std::vector<FeatureLabel>& FeatureLabelsIn(int top, int bottom) const;

  // What the front ends show and act on.
  const MainControls& Controls() const { return fControls; }
  SpinEdit& FirstNtField() { return fRange.FirstNtField(); }
  const SpinEdit& FirstNtField() const { return fRange.FirstNtField(); }
  SpinEdit& LastNtField() { return fRange.LastNtField(); }
  const SpinEdit& LastNtField() const { return fRange.LastNtField(); }
  MenuItem& MenuBar() { return fMenuBar; }
  const MenuItem& MenuBar() const { return fMenuBar; }
  const MapView& Map() const { return fMap; }
  // The map picture on screen.
  const MapPicture& Picture() const { return fPicture; }
  const DragBand& Band() const { return fBand; }
  int RedrawCount() const { return fRedrawCount; }
  // Whether the start-up timer has fired, after which the map follows every change.
  bool Initialised() const { return fInitialised; }

  const MapData& Data() const { return fData; }
  const ViewRange& Range() const { return fRange; }
  DisplayedTracks& Tracks() { return fTracks; }
  const DisplayedTracks& Tracks() const { return fTracks; }
  GeneListModel& GeneList() { return fGeneList; }
  IdListModel& IdList() { return fIdList; }
  MapAboutModel& MapAbout() { return fMapAbout; }
  SoftwareAboutModel& SoftwareAbout() { return fSoftwareAbout; }

  // For tests and benchmarks: the diagnostics' lines, the track cache, the last graph's range.
  LineList& DiagnosticLines() { return fData.DiagnosticLines(); }
  const LineList& DiagnosticLines() const { return fData.DiagnosticLines(); }
  void ForgetParsedTracks() { fTrackDrawer.KeepOnly({}); }
  // Whether large tracks' rows are saved in the map's temp folder and taken from there by later
  // runs (on unless that folder is unsafe): off, every track is parsed from its file.
  void SetSavingRows(bool on) { fTrackDrawer.SaveRowsIn(on ? fRowsFolder : ""); }
  Number GraphMinimum() const { return fTrackDrawer.GraphMinimum(); }

 private:
  void BuildMainMenu();
  void BuildTrackMenus();
  // Remembers this map among the recent ones and lists the others in File > Recent Maps.
  void ListRecentMaps();
  void CreateWorkspaceFolders();
  void LoadGenome();
  void OnFirstNtChanged();
  void OnLastNtChanged();
  void RedrawAndShow();
  // Puts the map bitmap on screen.
  void ShowMap();
  void DrawTracks();
  // The map drawn width columns wide over [first, last] at scale into a picture of its own; the
  // window's map stays as it was.
  MapPicture DrawMapAt(int width, int32_t first, int32_t last, int32_t scale);
  void ShowRegionReport();
  // Sets the range to the locus as a zoom does, scrolls its band into view and says where.
  void GoToLocus(const struct Locus& locus);
  // The range of whole pixels that shows first..last on the map as it is sized.
  NtRange WholePixels(int64_t first, int64_t last) const;
  // Scrolls the map so that the whole of band n is in the panel, when it is not.
  void ScrollBandIntoView(int n);
  // The catalogue menu of temp, added before "Reset" when the folder had none at start.
  MenuItem& TempMenu();
  MenuItem& AddTempTrackItem(MenuItem& menu, const std::string& caption);
  // Marks the track items of the menus whose tracks are shown, and only those.
  void MarkShownTracks();
  // The file of displayed track k, empty for one that is missing; and that of each.
  std::string TrackFileOf(size_t k) const;
  std::vector<std::string> TrackFiles() const;

  Host& fHost;
  ProgramLocation fLocation;
  std::string fApplicationTitle;
  std::string fMapName;
  MapData fData;
  TrackDrawer fTrackDrawer;
  // Where large tracks' rows are saved; empty when the map's temp folder is not safe to write.
  std::string fRowsFolder;
  MapView fMap;
  MapPicture fPicture;
  ViewRange fRange;
  DisplayedTracks fTracks;
  DragBand fBand;
  MainControls fControls;
  MenuItem fMenuBar;
  // The catalogue folders the menus were made from, where the import commands write too.
  std::vector<WalkedFolder> fCatalogueFolders;
  MenuItem* fWidenItem = nullptr;
  MenuItem* fSearchMenu = nullptr;
  MenuItem* fRecentMapsMenu = nullptr;
  MenuItem* fResetMenu = nullptr;
  MenuItem* fUndoTrackItem = nullptr;
  MenuItem* fUndoZoomItem = nullptr;
  MenuItem* fZoomFullyOutItem = nullptr;
  MapAboutModel fMapAbout;
  IdListModel fIdList;
  GeneListModel fGeneList;
  SoftwareAboutModel fSoftwareAbout;
  bool fInitialised = false;
  int fRedrawCount = 0;
  bool fShutDown = false;
  MenuItem* fNamesItem = nullptr;
  // What the last figure the user asked for was, for the next one to start from.
  FigureRequest fLastFigure;
  // The labels last asked for: the picture and bands they belong to.
  struct LabelMemo {
    MapPicture picture;
    int firstBand = 0;
    int lastBand = -1;
    std::vector<FeatureLabel> labels;
  };
  mutable LabelMemo fLabels;
  int fGoToCount = 0;
  int fLastGoneToBand = 0;
};

}  // namespace strandelia
