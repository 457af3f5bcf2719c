/*
 * Implements the script's commands as functions that read their arguments, act on the viewer
 * through Window().Run and print what they report to the session's output. The argument helpers
 * throw BadCommand on text they cannot read, and that stops the script. Four command tables map
 * each command name to its handler and its argument count: one table for the main window and three
 * for the dialogs. DialogCommands picks the dialog table by the address of the dialog in front.
 */
#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <utility>

#include "base/IntegerText.h"
#include "base/TextCase.h"
#include "batch/BatchScript.h"
#include "batch/SequenceCommand.h"
#include "map/TrackLanes.h"
#include "raster/BmpWriter.h"
#include "tracks/Colours.h"

namespace strandelia {
namespace {

// Any text ParseInteger rejects becomes a BadCommand that names the text.
int IntegerArgument(const std::string& text) {
  const auto value = ParseInteger(text);
  if (!value) throw BadCommand("not an integer: " + text);
  return *value;
}

// Reads keys joined by '+', such as "shift+left", into a ShiftState, and "-" gives no keys. An
// empty text, or a leading, trailing or doubled '+', yields an empty word, which is an unknown key
// and throws.
ShiftState KeysArgument(const std::string& text) {
  ShiftState keys;
  if (text == "-") return keys;
  size_t start = 0;
  // The <= lets the word after the last '+' be read. For "shift+left" the first word ends at 5,
  // the next word runs from 6 to 10, and start then becomes 11, which ends the loop.
  while (start <= text.size()) {
    const size_t end = std::min(text.find('+', start), text.size());
    const std::string key = text.substr(start, end - start);
    if (key == "shift") {
      keys.shift = true;
    } else if (key == "ctrl") {
      keys.ctrl = true;
    } else if (key == "alt") {
      keys.alt = true;
    } else if (key == "left") {
      keys.left = true;
    } else if (key == "right") {
      keys.right = true;
    } else if (key == "middle") {
      keys.middle = true;
    } else {
      throw BadCommand("unknown key: " + key);
    }
    // Moving past the '+' (or past the end) moves to the next word.
    start = end + 1;
  }
  return keys;
}

MouseButton ButtonArgument(const std::string& text) {
  if (text == "left") return MouseButton::Left;
  if (text == "right") return MouseButton::Right;
  if (text == "middle") return MouseButton::Middle;
  throw BadCommand("unknown button: " + text);
}

// Only the names the colour box offers are accepted, and the first name that matches wins.
uint32_t ColourArgument(const std::string& name) {
  for (const NamedColour& colour : ColourBoxChoices()) {
    if (name == colour.name) return colour.value;
  }
  throw BadCommand("no colour " + name + " in the colour box");
}

// "\t" stands for a TAB and "\\" for a backslash.
std::string Unescape(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // A backslash before any other character, or at the end of the text, is copied as is, so a
    // backslash followed by n stays two characters.
    if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 't' || text[i + 1] == '\\')) {
      out += text[i + 1] == 't' ? '\t' : '\\';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Selects the field's whole text and types text over it key by key.
void TypeInto(BatchSession& s, SpinEdit& field, const std::string& text) {
  field.SelectAll();
  // With no text to type, deleting the selection is the only way the field ends up empty.
  if (text.empty()) s.Window().Run([&] { field.DeleteSelection(); });
  for (char key : text) {
    bool accepted = true;
    // A key the field refuses prints "beep", and typing goes on with the next key.
    s.Window().Run([&] { accepted = field.TypeKey(key); });
    if (!accepted) s.Out() << "beep\n";
  }
}

// Prints the children of item depth-first, indented two spaces per level, and flags each hidden,
// disabled or checked child. The item itself is not printed.
void PrintMenu(std::ostream& out, const MenuItem& item, int depth) {
  for (int i = 0; i < item.Count(); ++i) {
    const MenuItem& child = item.Child(i);
    out << std::string(static_cast<size_t>(depth) * 2, ' ') << child.caption;
    if (!child.visible) out << " [hidden]";
    if (!child.enabled) out << " [disabled]";
    if (child.checked) out << " [checked]";
    out << '\n';
    PrintMenu(out, child, depth + 1);
  }
}

// A picture of no pixels is no image many readers accept: before the first drawing (or on a panel
// of no width) nothing is written, and the script says so.
bool NothingDrawn(BatchSession& s, const char* command) {
  const MapPicture& picture = s.Window().Picture();
  if (picture.Width() > 0 && picture.Height() > 0) return false;
  s.Out() << command << ": nothing is drawn yet, no file written\n";
  return true;
}

// Runs a single pointer event through the viewer's Run; Drag calls this three times, once for each
// of its steps.
void Pointer(BatchSession& s, const std::function<void(Viewer&)>& event) {
  Viewer& viewer = s.Window();
  viewer.Run([&] { event(viewer); });
}

// The main window's commands.

void Resize(BatchSession& s, const Arguments& a) {
  // The new client size is set before OnPanelResized runs, because that handler is given no size.
  s.Window().SetPanelClientSize(IntegerArgument(a[0]), IntegerArgument(a[1]));
  s.Window().Run([&] { s.Window().OnPanelResized(); });
}

void FireTimer(BatchSession& s, const Arguments&) {
  // A timer command does nothing while the startup timer is disabled.
  if (s.Window().Controls().StartupTimer().enabled) {
    s.Window().Run([&] { s.Window().OnStartupTimer(); });
  }
}

void Snapshot(BatchSession& s, const Arguments& a) {
  if (NothingDrawn(s, "snapshot")) return;
  s.Window().Run([&] { SaveBmp(s.Window().Picture(), a[0]); });
}

// "figure FILE [WIDTH]": a last word of digits after the file is the width.
void WriteFigure(BatchSession& s, const Arguments& a) {
  if (NothingDrawn(s, "figure")) return;
  std::string path = a[0];
  FigureOptions options;
  // For "out 800" the last blank comes before the word 800, so the width is 800 and the path is
  // "out". For "my file" the last word is not all digits, so the whole text stays the path.
  const size_t blank = path.find_last_of(" \t");
  if (blank != std::string::npos) {
    const std::string last = path.substr(blank + 1);
    if (!last.empty() && last.find_first_not_of("0123456789") == std::string::npos) {
      options.width = IntegerArgument(last);
      path = std::string(Trim(path.substr(0, blank)));
    }
  }
  s.Window().Run([&] { s.Window().ExportFigure(path, options, false); });
}

void ViewSnapshot(BatchSession& s, const Arguments& a) {
  // The panel's client area without the scroll bar: the picture from the scroll position down,
  // white where the map ends.
  if (NothingDrawn(s, "view-snapshot")) return;
  const MapView& map = s.Window().Map();
  // A visible scroll bar takes its width from the panel, and the rest is the image width.
  const int width = map.PanelWidth() - (map.ScrollBar().visible ? map.ScrollBarWidth() : 0);
  s.Window().Run([&] {
    // The origin is the image rectangle's offset negated: a top of -300 reads the picture from row
    // 300 down.
    SaveBmp(s.Window().Picture(), -map.ImageRect().left, -map.ImageRect().top, width,
            map.PanelHeight(), a[0]);
  });
}

void PrintStatus(BatchSession& s, const Arguments&) {
  s.Out() << "status: " << s.Window().Controls().StatusLine().text << '\n';
}

void PrintFeatures(BatchSession& s, const Arguments& a) {
  const int x = IntegerArgument(a[0]);
  const int y = IntegerArgument(a[1]);
  s.Out() << "features:\n";
  for (const std::string& line : s.Window().FeaturesAt(x, y)) s.Out() << "  " << line << '\n';
}

// The names the map shows over the rows of the panel's client area.
void PrintMapLabels(BatchSession& s, const Arguments&) {
  const Viewer& viewer = s.Window();
  const Rect& image = viewer.Map().ImageRect();
  s.Out() << "map-labels:\n";
  for (const FeatureLabel& label :
       viewer.FeatureLabelsIn(-image.top, -image.top + viewer.Map().OverlayRect().height)) {
    s.Out() << "  " << label.chromosome << ' ' << label.row << ' ' << label.start << ' '
            << label.end << ' ' << (label.strand == 0 ? '.' : label.strand) << ' ' << label.name
            << '\n';
  }
}

void GoTo(BatchSession& s, const Arguments& a) {
  s.Window().Run([&] { s.Window().GoTo(a[0]); });
}

void Pan(BatchSession& s, const Arguments& a) {
  const int tenths = IntegerArgument(a[0]);
  s.Window().Run([&] { s.Window().PanTenths(tenths); });
}

void PrintScale(BatchSession& s, const Arguments&) {
  s.Out() << "scale: " << s.Window().Map().ScaleText() << '\n';
}

void PrintCaption(BatchSession& s, const Arguments&) {
  s.Out() << "caption: " << s.Window().Controls().Caption() << '\n';
}

void PrintMainMenu(BatchSession& s, const Arguments&) {
  PrintMenu(s.Out(), s.Window().MenuBar(), 0);
}

void PrintRedraws(BatchSession& s, const Arguments&) {
  s.Out() << "redraws: " << s.Window().RedrawCount() << '\n';
}

void TypeFirst(BatchSession& s, const Arguments& a) {
  TypeInto(s, s.Window().FirstNtField(), a[0]);
}

void TypeLast(BatchSession& s, const Arguments& a) {
  TypeInto(s, s.Window().LastNtField(), a[0]);
}

// Runs a SpinEdit member that takes no arguments, passed as a pointer to member, on field through
// the viewer's Run; the six leave, up and down commands share it.
void FieldAction(BatchSession& s, SpinEdit& field, void (SpinEdit::*action)()) {
  s.Window().Run([&] { (field.*action)(); });
}

void LeaveFirst(BatchSession& s, const Arguments&) {
  FieldAction(s, s.Window().FirstNtField(), &SpinEdit::Leave);
}

void LeaveLast(BatchSession& s, const Arguments&) {
  FieldAction(s, s.Window().LastNtField(), &SpinEdit::Leave);
}

void UpFirst(BatchSession& s, const Arguments&) {
  FieldAction(s, s.Window().FirstNtField(), &SpinEdit::StepUp);
}

void DownFirst(BatchSession& s, const Arguments&) {
  FieldAction(s, s.Window().FirstNtField(), &SpinEdit::StepDown);
}

void UpLast(BatchSession& s, const Arguments&) {
  FieldAction(s, s.Window().LastNtField(), &SpinEdit::StepUp);
}

void DownLast(BatchSession& s, const Arguments&) {
  FieldAction(s, s.Window().LastNtField(), &SpinEdit::StepDown);
}

void Zoom(BatchSession& s, const Arguments& a) {
  const int first = IntegerArgument(a[0]);
  const int last = IntegerArgument(a[1]);
  s.Window().Run([&] { s.Window().ZoomTo(first, last); });
}

void PrintRange(BatchSession& s, const Arguments&) {
  // Prints the two fields' texts as they stand, not numbers read from them.
  s.Out() << "range: " << s.Window().FirstNtField().Text() << ' ' << s.Window().LastNtField().Text()
          << '\n';
}

void PrintHistory(BatchSession& s, const Arguments&) {
  s.Out() << "history:\n";
  for (const NtRange& entry : s.Window().Range().History().Entries())
    s.Out() << entry.first << '\t' << entry.last << '\n';
}

void PrintTracks(BatchSession& s, const Arguments&) {
  s.Out() << "tracks:\n";
  for (const std::string& path : s.Window().Tracks().Paths()) s.Out() << path << '\n';
}

// What choosing a mode in the margin's menu of the track in display row ROW (from 1) does.
void SetTrackMode(BatchSession& s, const Arguments& a) {
  const int row = IntegerArgument(a[0]);
  // Display rows count from 1, so row 1 is Tracks()[0], and row - 1 is what reaches SetTrackMode.
  if (row < 1 || row > s.Window().Tracks().Count()) {
    throw BadCommand("no displayed track " + a[0]);
  }
  const TrackModeName* chosen = nullptr;
  std::string words;
  // The loop visits every mode, even after a match, because it also builds the list of mode words
  // for the error text.
  for (const TrackModeName& mode : kTrackModes) {
    if (a[1] == mode.word) chosen = &mode;
    words += std::string(words.empty() ? "" : ", ") + mode.word;
  }
  if (chosen == nullptr) throw BadCommand("unknown mode: " + a[1] + " (" + words + ")");
  const std::optional<TrackKind> kind = TrackKindOfName(s.Window().Tracks()[row - 1]);
  // Collapsed is always allowed. Any other mode needs a kind that TrackKindOfName recognises and
  // that Spreads accepts.
  if (chosen->mode != TrackMode::Collapsed && !(kind && Spreads(*kind))) {
    throw BadCommand("a graph's strokes cannot be spread into lanes");
  }
  s.Window().Run([&] { s.Window().SetTrackMode(row - 1, chosen->mode); });
}

// Runs what clicking through the menu path does: every menu on the way opens; a last item with
// children only opens.
void Choose(BatchSession& s, const Arguments& a) {
  const std::string& path = a[0];
  // As a pointer on the menu bar finds it: the menus follow the folders.
  s.Window().Run([&] { s.Window().RefreshCatalogueMenus(); });
  MenuItem* item = &s.Window().MenuBar();
  size_t start = 0;
  // Splits the path at each '>' and trims each part: "File > Open" looks up "File" on the menu bar
  // and then "Open" under it.
  while (start <= path.size()) {
    const size_t end = std::min(path.find('>', start), path.size());
    MenuItem* next = item->Find(Trim(std::string_view(path).substr(start, end - start)));
    if (next == nullptr) throw BadCommand("no menu item " + path);
    // A hidden or disabled item ends the walk with a line of output rather than an error; any
    // menus before it have already been opened.
    if (!next->visible || !next->enabled) {
      s.Out() << (next->visible ? "disabled: " : "hidden: ") << path << '\n';
      return;
    }
    item = next;
    start = end + 1;
    // Each item with children opens as soon as it is reached, so the menus along the path open in
    // order.
    if (item->Count() > 0) s.Window().Run([&] { s.Window().OpenMenu(*item); });
  }
  // A last item with children was only opened in the loop; it is not clicked.
  if (item->Count() == 0) s.Window().Run([&] { item->Click(); });
}

void Move(BatchSession& s, const Arguments& a) {
  const int x = IntegerArgument(a[0]);
  const int y = IntegerArgument(a[1]);
  const ShiftState keys = KeysArgument(a[2]);
  Pointer(s, [&](Viewer& viewer) { viewer.OnPointerMove(keys, x, y); });
}

void Press(BatchSession& s, const Arguments& a) {
  const int x = IntegerArgument(a[0]);
  const int y = IntegerArgument(a[1]);
  const MouseButton button = ButtonArgument(a[2]);
  const ShiftState keys = KeysArgument(a[3]);
  Pointer(s, [&](Viewer& viewer) { viewer.OnPointerDown(button, keys, x, y); });
}

void Release(BatchSession& s, const Arguments& a) {
  const int x = IntegerArgument(a[0]);
  const int y = IntegerArgument(a[1]);
  const MouseButton button = ButtonArgument(a[2]);
  const ShiftState keys = KeysArgument(a[3]);
  Pointer(s, [&](Viewer& viewer) { viewer.OnPointerUp(button, keys, x, y); });
}

void Drag(BatchSession& s, const Arguments& a) {
  const int x1 = IntegerArgument(a[0]);
  const int y1 = IntegerArgument(a[1]);
  const int x2 = IntegerArgument(a[2]);
  const int y2 = IntegerArgument(a[3]);
  const ShiftState keys = KeysArgument(a[4]);
  // The left button counts as held during the press and the move.
  ShiftState held = keys;
  held.left = true;
  Pointer(s, [&](Viewer& viewer) { viewer.OnPointerDown(MouseButton::Left, held, x1, y1); });
  Pointer(s, [&](Viewer& viewer) { viewer.OnPointerMove(held, x2, y2); });
  // The release passes the keys without left, because the button is no longer held once it is
  // released.
  Pointer(s, [&](Viewer& viewer) { viewer.OnPointerUp(MouseButton::Left, keys, x2, y2); });
}

void Scroll(BatchSession& s, const Arguments& a) {
  const int position = IntegerArgument(a[0]);
  s.Window().Run([&] { s.Window().ScrollTo(position); });
}

void PrintBand(BatchSession& s, const Arguments&) {
  const DragBand& band = s.Window().Band();
  s.Out() << "band: ";
  if (band.Visible()) {
    s.Out() << band.Start().x << ' ' << band.Start().y << ' ' << band.End().x << ' ' << band.End().y
            << '\n';
  } else {
    s.Out() << "none\n";
  }
}

void TypeId(BatchSession& s, const Arguments& a) {
  s.Window().SetGeneIdText(a[0]);
}

void ChooseColour(BatchSession& s, const Arguments& a) {
  s.Window().ChooseSearchColour(ColourArgument(a[0]));
}

void PressQuickSearch(BatchSession& s, const Arguments&) {
  // A disabled button prints a line and no search runs.
  if (!s.Window().Controls().QuickSearchButton().enabled) {
    s.Out() << "disabled: Quick Search\n";
    return;
  }
  s.Window().Run([&] { s.Window().QuickSearch(); });
}

void QuitScript(BatchSession& s, const Arguments&) {
  s.Quit();
}

// The ID list dialog's commands.

void Paste(BatchSession& s, const Arguments& a) {
  s.Window().IdList().AddPastedLine(Unescape(a[0]));
}

void ListColour(BatchSession& s, const Arguments& a) {
  s.Window().IdList().ChooseColour(ColourArgument(a[0]));
}

void ListName(BatchSession& s, const Arguments& a) {
  s.Window().IdList().SetNameText(a[0]);
}

void SearchList(BatchSession& s, const Arguments&) {
  s.Window().Run([&] { s.Window().IdList().Search(); });
}

void ClearList(BatchSession& s, const Arguments&) {
  s.Window().Run([&] { s.Window().IdList().ClearList(); });
}

// The gene list dialog's commands.

void PrintReport(BatchSession& s, const Arguments&) {
  s.Out() << "report:\n" << s.Window().GeneList().Report();
}

void PrintLabels(BatchSession& s, const Arguments&) {
  const GeneListModel& dialog = s.Window().GeneList();
  s.Out() << "labNts: " << dialog.NucleotidesText() << "\nlabChroms: " << dialog.ChromosomesText()
          << '\n';
}

void SaveSeqs(BatchSession& s, const Arguments&) {
  s.Window().Run([&] { s.Window().GeneList().SaveSequences(); });
}

void ZoomIn(BatchSession& s, const Arguments&) {
  s.Window().Run([&] { s.Window().GeneList().ZoomIn(); });
}

// The commands of any dialog.

void CloseDialog(BatchSession& s, const Arguments&) {
  // Dialog() is set only while RunModal runs, and these handlers appear only in the dialog tables,
  // which only RunModal uses, so here it is not null.
  s.Dialog()->Close();
}

void PrintAbout(BatchSession& s, const Arguments&) {
  const ModalDialog& dialog = *s.Dialog();
  std::ostream& out = s.Out();
  out << "about:\n" << dialog.Caption() << '\n';
  // The map about box is recognised by its address; any other dialog here is read as the software
  // about box.
  if (&dialog == &s.Window().MapAbout()) {
    out << s.Window().MapAbout().ProductName() << '\n';
    for (const std::string& line : s.Window().MapAbout().Credits()) out << line << '\n';
    return;
  }
  const SoftwareAboutModel& box = s.Window().SoftwareAbout();
  out << box.ProductName() << '\n' << box.Version() << '\n' << box.Copyright() << '\n';
  for (const std::string& line : box.Comments()) out << line << '\n';
}

const CommandTable& IdListCommands() {
  // The paste and the list name use kRawArgument, so they keep their blanks exactly as written.
  static const CommandTable commands = {
      {"paste", {kRawArgument, Paste}},
      {"list-colour", {1, ListColour}},
      {"list-name", {kRawArgument, ListName}},
      {"search", {0, SearchList}},
      {"clear", {0, ClearList}},
      {"close", {0, CloseDialog}},
  };
  return commands;
}

const CommandTable& GeneListCommands() {
  static const CommandTable commands = {
      {"report", {0, PrintReport}}, {"labels", {0, PrintLabels}}, {"save-seqs", {0, SaveSeqs}},
      {"zoom-in", {0, ZoomIn}},     {"close", {0, CloseDialog}},
  };
  return commands;
}

const CommandTable& AboutCommands() {
  static const CommandTable commands = {
      {"about", {0, PrintAbout}},
      {"ok", {0, CloseDialog}},
      {"close", {0, CloseDialog}},
  };
  return commands;
}

}  // namespace

// Matches the dialog in front by address against four of the viewer's dialogs. Both about boxes
// share one table, and a dialog not in the list also gets the about commands.
const CommandTable& DialogCommands(Viewer& viewer, const ModalDialog& dialog) {
  const std::pair<const ModalDialog*, const CommandTable*> tables[] = {
      {&viewer.GeneList(), &GeneListCommands()},
      {&viewer.IdList(), &IdListCommands()},
      {&viewer.MapAbout(), &AboutCommands()},
      {&viewer.SoftwareAbout(), &AboutCommands()},
  };
  for (const auto& [shown, commands] : tables) {
    if (shown == &dialog) return *commands;
  }
  return AboutCommands();
}

const CommandTable& MainWindowCommands() {
  // The snapshot, view-snapshot, figure and choose commands take -1 so that a file name or a menu
  // path may contain blanks. The type-first and type-last commands take -2 so that an empty text
  // clears the field.
  static const CommandTable commands = {
      {"resize", {2, Resize}},
      {"timer", {0, FireTimer}},
      {"snapshot", {-1, Snapshot}},
      {"view-snapshot", {-1, ViewSnapshot}},
      {"figure", {-1, WriteFigure}},
      {"status", {0, PrintStatus}},
      {"features", {2, PrintFeatures}},
      {"goto", {kRawArgument, GoTo}},
      {"pan", {1, Pan}},
      {"map-labels", {0, PrintMapLabels}},
      {"scale", {0, PrintScale}},
      {"caption", {0, PrintCaption}},
      {"menu", {0, PrintMainMenu}},
      {"redraws", {0, PrintRedraws}},
      {"type-first", {-2, TypeFirst}},
      {"type-last", {-2, TypeLast}},
      {"leave-first", {0, LeaveFirst}},
      {"leave-last", {0, LeaveLast}},
      {"up-first", {0, UpFirst}},
      {"down-first", {0, DownFirst}},
      {"up-last", {0, UpLast}},
      {"down-last", {0, DownLast}},
      {"zoom", {2, Zoom}},
      {"range", {0, PrintRange}},
      {"sequence", {-2, PrintSequence}},
      {"history", {0, PrintHistory}},
      {"tracks", {0, PrintTracks}},
      {"track-mode", {2, SetTrackMode}},
      {"choose", {-1, Choose}},
      {"move", {3, Move}},
      {"press", {4, Press}},
      {"release", {4, Release}},
      {"drag", {5, Drag}},
      {"scroll", {1, Scroll}},
      {"band", {0, PrintBand}},
      {"type-id", {kRawArgument, TypeId}},
      {"colour", {1, ChooseColour}},
      {"quick-search", {0, PressQuickSearch}},
      {"quit", {0, QuitScript}},
  };
  return commands;
}

}  // namespace strandelia
