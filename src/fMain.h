#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/ABOUT1.h"
#include "dialogs/About.h"
#include "dialogs/GeneList.h"
#include "dialogs/fidlist.h"
#include "genome/ChromosomeTable.h"
#include "genome/Diagnostics.h"
#include "genome/GeneIndex.h"
#include "map/Colours.h"
#include "map/MapView.h"
#include "map/TrackDrawer.h"
#include "navigation/Pointer.h"
#include "text/LineList.h"
#include "ui/Controls.h"
#include "ui/Host.h"
#include "ui/MenuItem.h"
#include "ui/SpinEdit.h"

namespace strandelia {

// What lies under a point of the map.
struct MapPlace {
  int chromosome = 0;
  std::string id;
  // The nucleotides of the point's column: first up to first + scale.
  int64_t first = 0;
  int64_t last = 0;
  // The track of the point's row; none while no track is displayed.
  const std::string* track = nullptr;
};

// Where the program runs from: the program file's name supplies the titles, the program folder
// holds the map.
struct ProgramLocation {
  std::string programFile;    // full path of the program file
  std::string programFolder;  // the folder the map lives in, ending in "/"
  // The map folder's name when the folder was given rather than found beside the program file;
  // it then supplies the titles instead of the program file's name.
  std::string mapName = {};
};

// The main window: owns the whole state of the viewer and wires the subsystems' handlers.
class TForm1 {
 public:
  TForm1(Host& host, ProgramLocation location);
  ~TForm1();
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // Application title: the program file's name up to its first ".", the rest lower-cased.
  const std::string& ApplicationTitle() const { return fApplicationTitle; }
  // Runs a handler through the one dispatch point that turns errors into the error box.
  void Run(const std::function<void()>& handler);

  void FormCreate();
  void Timer1Timer();
  void FormDestroy();
  void Exit1Click();

  void LoadGenome();
  void IndexGenes();

  void SizeMap();
  void ClearMap();
  void DrawChromosome(int n);
  void DrawChromosomes();
  void DrawSeparators();
  void RedrawMap();
  // Puts a copy of the map bitmap on screen.
  void ShowMap();
  void panScrollResize();
  void VScrollBarChange();

  void seFirstntChange();
  void seLastntChange();

  void TrackItemClick(MenuItem& sender);
  void ZoomTo(int32_t first, int32_t last);
  void ZoomFullyOut();
  void ZoomFullyOutClick();
  void UndoZoomClick();
  void UndoGeneDisplayClick();
  void Reset1Click();
  void ResetMenuClick();
  void exagerate1Click();

  void btnQuickSearchClick();
  void Search2Click();
  void SaveGenomeMap1Click();
  void SaveMap1Click();
  void About0Click();
  void About1Click();

  void ImageMouseDown(MouseButton button, ShiftState shift, int x, int y);
  void ImageMouseMove(ShiftState shift, int x, int y);
  void ImageMouseUp(MouseButton button, ShiftState shift, int x, int y);
  void ShowRegionReport();
  // The chromosome band, track row and nucleotides at a point of the map bitmap; none over white
  // and outside the bands.
  std::optional<MapPlace> PlaceAt(int x, int y) const;
  void ListToRichEdit(std::string& text, std::string& red);

  // Runs FormCreate, then creates the dialogs, in the order the program starts its windows.
  void CreateWindows();

  // The map panel's client size as the window lays it out, in the map's pixels: on a screen of
  // device pixel ratio 2 a window reports twice its logical size, and its scroll bar is as wide.
  // Each is clamped to 0..kLargestPanelSide.
  static constexpr int kLargestPanelSide = 65536;
  void SetPanelClientSize(int width, int height, int scrollBarWidth = ScrollBarState::kWidth);
  // The map picture on screen.
  const MapPicture& Picture() const { return fPicture; }
  int RedrawCount() const { return fRedrawCount; }

  // Controls of the window, mirrored by the view.
  std::string Caption;
  ControlState Label2{"Find Gene ID: "};
  ControlState edfgid{"fg00001", false};
  ColourBoxState ColorBox1{{"", false}};
  ControlState btnQuickSearch{"Quick Search", false};
  ControlState Label4{"firstnt: "};
  SpinEdit seFirstnt;
  ControlState Label5{"lastnt:"};
  SpinEdit seLastnt;
  ControlState StatusBar;
  TimerState Timer1;
  MenuItem MainMenu1;
  MenuItem* File1 = nullptr;
  MenuItem* exagerate1 = nullptr;
  MenuItem* Search1 = nullptr;
  MenuItem* ResetMenu = nullptr;
  MenuItem* UndoGeneDisplay = nullptr;
  MenuItem* UndoZoom = nullptr;
  MenuItem* ZoomFullyOut1 = nullptr;

  // State record.
  bool fInitialised = false;
  int FMAXNUMCHROMS = 0;
  int32_t FMAXCHROMLEN = 0;
  std::string fname;
  std::string fpath;
  std::string fdatapath;
  std::string ftemppath;
  std::string fstatspath;
  std::string fseqspath;
  MapView fMap;
  LineList fsl;
  LineList fslScaf;
  LineList fslGenes;
  LineList fslidnum;
  LineList fslDisplayed;
  LineList fslZoomed;
  LineList fslColors;
  LineList fslStats;
  GeneIndex scafs;
  // Lengths and id lookups of the chromosome table, built with it.
  ChromosomeLookup fChromosomes;
  ColourResolver fColours;
  DiagnosticLog fDiagnostics{fslStats};
  TrackDrawer fTrackDrawer;
  bool fDrawing = false;
  bool fOldbox = false;
  Point fOrigin;
  Point fMovePt;
  // The rubber band on screen, drawn over the picture and never into the map bitmap.
  bool fBandVisible = false;

  TAboutBox AboutBox;
  TFIDs FIDs;
  TGeneListDlg GeneListDlg;
  TAboutBox1 AboutBox1;

 private:
  void BuildMainMenu();
  void BuildTrackMenus();
  void SetWorkspacePaths();
  void CreateWorkspaceFolders();
  void RedrawAndShow();
  void DrawTracks();
  // The catalogue menu of temp, added before "Reset" when the folder had none at start.
  MenuItem& TempMenu();
  MenuItem& AddTempTrackItem(MenuItem& menu, const std::string& caption);
  // Sets both spin edits, first then last, each through the setting rule.
  void SetRange(int32_t first, int32_t last);

  Host& fHost;
  ProgramLocation fLocation;
  std::string fApplicationTitle;
  MapPicture fPicture;
  int fRedrawCount = 0;
  bool fDestroyed = false;
};

}  // namespace strandelia
