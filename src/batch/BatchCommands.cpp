#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

#include "batch/BatchScript.h"
#include "map/Colours.h"
#include "text/IntegerText.h"
#include "text/TextCase.h"
#include "ui/BmpWriter.h"

namespace strandelia {
namespace {

int IntegerArgument(const std::string& text) {
  const auto value = ParseInteger(text);
  if (!value) throw BadCommand("not an integer: " + text);
  return *value;
}

SpinEdit& Field(BatchSession& s, const std::string& which) {
  return which == "first" ? s.form.seFirstnt : s.form.seLastnt;
}

// Selects the field's whole text and types text over it key by key.
void TypeInto(BatchSession& s, SpinEdit& field, const std::string& text) {
  field.SelectAll();
  if (text.empty()) s.form.Run([&] { field.DeleteSelection(); });
  for (char key : text) {
    bool accepted = true;
    s.form.Run([&] { accepted = field.TypeKey(key); });
    if (!accepted) s.out << "beep\n";
  }
}

// Runs what clicking through the menu path does: every menu on the way opens; a last item with
// children only opens.
void Choose(BatchSession& s, const std::string& path) {
  MenuItem* item = &s.form.MainMenu1;
  size_t start = 0;
  while (start <= path.size()) {
    const size_t end = std::min(path.find('>', start), path.size());
    MenuItem* next = item->Find(Trim(std::string_view(path).substr(start, end - start)));
    if (next == nullptr) throw BadCommand("no menu item " + path);
    if (!next->visible || !next->enabled) {
      s.out << (next->visible ? "disabled: " : "hidden: ") << path << '\n';
      return;
    }
    item = next;
    start = end + 1;
    if (item->Count() > 0) s.form.Run([&] { item->Open(); });
  }
  if (item->Count() == 0) s.form.Run([&] { item->Click(); });
}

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

// The command table: every command the batch language knows.
ShiftState KeysArgument(const std::string& text) {
  ShiftState keys;
  if (text == "-") return keys;
  size_t start = 0;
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

void Press(BatchSession& s, int x, int y, MouseButton button, ShiftState keys) {
  s.form.Run([&] { s.form.ImageMouseDown(button, keys, x, y); });
}

void Move(BatchSession& s, int x, int y, ShiftState keys) {
  s.form.Run([&] { s.form.ImageMouseMove(keys, x, y); });
}

void Release(BatchSession& s, int x, int y, MouseButton button, ShiftState keys) {
  s.form.Run([&] { s.form.ImageMouseUp(button, keys, x, y); });
}

// "\t" stands for a TAB and "\\" for a backslash.
std::string Unescape(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 't' || text[i + 1] == '\\')) {
      out += text[i + 1] == 't' ? '\t' : '\\';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// A picture of no pixels is no image many readers accept: before the first drawing (or on a panel
// of no width) nothing is written, and the script says so.
bool NothingDrawn(BatchSession& s, const char* command) {
  const MapPicture& picture = s.form.Picture();
  if (picture.Width() > 0 && picture.Height() > 0) return false;
  s.out << command << ": nothing is drawn yet, no file written\n";
  return true;
}

uint32_t ColourArgument(const std::string& name) {
  for (const NamedColour& colour : ColourBoxChoices()) {
    if (name == colour.name) return colour.value;
  }
  throw BadCommand("no colour " + name + " in the colour box");
}

const CommandTable& IdListCommands() {
  static const CommandTable commands = {
      {"paste",
       {kRawArgument,
        [](BatchSession& s, const Arguments& a) { s.form.FIDs.red.Add(Unescape(a[0])); }}},
      {"list-colour",
       {1,
        [](BatchSession& s, const Arguments& a) { s.form.FIDs.ColorBox1 = ColourArgument(a[0]); }}},
      {"list-name",
       {kRawArgument, [](BatchSession& s, const Arguments& a) { s.form.FIDs.edName = a[0]; }}},
      {"search",
       {0, [](BatchSession& s,
              const Arguments&) { s.form.Run([&] { s.form.FIDs.btnSearchClick(); }); }}},
      {"clear",
       {0, [](BatchSession& s,
              const Arguments&) { s.form.Run([&] { s.form.FIDs.btnClearClick(); }); }}},
      {"close", {0, [](BatchSession& s, const Arguments&) { s.form.FIDs.Close(); }}},
  };
  return commands;
}

void PrintAbout(BatchSession& s, const ModalDialog& dialog) {
  s.out << "about:\n" << dialog.Caption() << '\n';
  if (&dialog == &s.form.AboutBox) {
    s.out << s.form.AboutBox.ProductName << '\n';
    for (const std::string& line : s.form.AboutBox.RichEdit1) s.out << line << '\n';
    return;
  }
  const TAboutBox1& box = s.form.AboutBox1;
  s.out << box.ProductName << '\n' << box.Version << '\n' << box.Copyright << '\n';
  for (const std::string& line : box.Comments) s.out << line << '\n';
}

const CommandTable& AboutCommands() {
  static const CommandTable commands = {
      {"about", {0, [](BatchSession& s, const Arguments&) { PrintAbout(s, *s.dialog); }}},
      {"ok", {0, [](BatchSession& s, const Arguments&) { s.dialog->Close(); }}},
      {"close", {0, [](BatchSession& s, const Arguments&) { s.dialog->Close(); }}},
  };
  return commands;
}

const CommandTable& GeneListCommands() {
  static const CommandTable commands = {
      {"report",
       {0,
        [](BatchSession& s, const Arguments&) { s.out << "report:\n"
                                                      << s.form.GeneListDlg.red; }}},
      {"labels",
       {0,
        [](BatchSession& s, const Arguments&) {
          s.out << "labNts: " << s.form.GeneListDlg.labNts
                << "\nlabChroms: " << s.form.GeneListDlg.labChroms << '\n';
        }}},
      {"save-seqs",
       {0, [](BatchSession& s,
              const Arguments&) { s.form.Run([&] { s.form.GeneListDlg.btnSaveSeqsClick(); }); }}},
      {"zoom-in",
       {0, [](BatchSession& s,
              const Arguments&) { s.form.Run([&] { s.form.GeneListDlg.btnZoominClick(); }); }}},
      {"close", {0, [](BatchSession& s, const Arguments&) { s.form.GeneListDlg.Close(); }}},
  };
  return commands;
}

}  // namespace

const CommandTable& DialogCommands(const ModalDialog& dialog) {
  if (dynamic_cast<const TGeneListDlg*>(&dialog) != nullptr) return GeneListCommands();
  if (dynamic_cast<const TFIDs*>(&dialog) != nullptr) return IdListCommands();
  return AboutCommands();
}

const CommandTable& MainWindowCommands() {
  static const CommandTable commands = {
      {"resize",
       {2,
        [](BatchSession& s, const Arguments& a) {
          s.form.SetPanelClientSize(IntegerArgument(a[0]), IntegerArgument(a[1]));
          s.form.Run([&] { s.form.panScrollResize(); });
        }}},
      {"timer",
       {0,
        [](BatchSession& s, const Arguments&) {
          if (s.form.Timer1.enabled) s.form.Run([&] { s.form.Timer1Timer(); });
        }}},
      {"snapshot",
       {-1,
        [](BatchSession& s, const Arguments& a) {
          if (NothingDrawn(s, "snapshot")) return;
          s.form.Run([&] { SaveBmp(s.form.Picture(), a[0]); });
        }}},
      {"view-snapshot",
       {-1,
        [](BatchSession& s, const Arguments& a) {
          // The panel's client area without the scroll bar: the picture from the scroll
          // position down, white where the map ends.
          if (NothingDrawn(s, "view-snapshot")) return;
          const MapView& map = s.form.fMap;
          const int width = map.panelWidth - (map.VScrollBar.visible ? map.scrollBarWidth : 0);
          s.form.Run([&] {
            SaveBmp(s.form.Picture(), -map.Image.left, -map.Image.top, width, map.panelHeight,
                    a[0]);
          });
        }}},
      {"status",
       {0, [](BatchSession& s,
              const Arguments&) { s.out << "status: " << s.form.StatusBar.text << '\n'; }}},
      {"scale",
       {0, [](BatchSession& s,
              const Arguments&) { s.out << "scale: " << s.form.fMap.lbScale << '\n'; }}},
      {"caption",
       {0,
        [](BatchSession& s, const Arguments&) { s.out << "caption: " << s.form.Caption << '\n'; }}},
      {"menu",
       {0, [](BatchSession& s, const Arguments&) { PrintMenu(s.out, s.form.MainMenu1, 0); }}},
      {"redraws",
       {0, [](BatchSession& s,
              const Arguments&) { s.out << "redraws: " << s.form.RedrawCount() << '\n'; }}},
      {"type-first",
       {-2, [](BatchSession& s, const Arguments& a) { TypeInto(s, Field(s, "first"), a[0]); }}},
      {"type-last",
       {-2, [](BatchSession& s, const Arguments& a) { TypeInto(s, Field(s, "last"), a[0]); }}},
      {"leave-first",
       {0,
        [](BatchSession& s, const Arguments&) { s.form.Run([&] { s.form.seFirstnt.Leave(); }); }}},
      {"leave-last",
       {0,
        [](BatchSession& s, const Arguments&) { s.form.Run([&] { s.form.seLastnt.Leave(); }); }}},
      {"up-first",
       {0,
        [](BatchSession& s, const Arguments&) { s.form.Run([&] { s.form.seFirstnt.StepUp(); }); }}},
      {"down-first",
       {0, [](BatchSession& s,
              const Arguments&) { s.form.Run([&] { s.form.seFirstnt.StepDown(); }); }}},
      {"up-last",
       {0,
        [](BatchSession& s, const Arguments&) { s.form.Run([&] { s.form.seLastnt.StepUp(); }); }}},
      {"down-last",
       {0, [](BatchSession& s,
              const Arguments&) { s.form.Run([&] { s.form.seLastnt.StepDown(); }); }}},
      {"zoom",
       {2,
        [](BatchSession& s, const Arguments& a) {
          const int first = IntegerArgument(a[0]);
          const int last = IntegerArgument(a[1]);
          s.form.Run([&] { s.form.ZoomTo(first, last); });
        }}},
      {"range",
       {0,
        [](BatchSession& s, const Arguments&) {
          s.out << "range: " << s.form.seFirstnt.Text() << ' ' << s.form.seLastnt.Text() << '\n';
        }}},
      {"history",
       {0,
        [](BatchSession& s, const Arguments&) {
          s.out << "history:\n";
          for (const std::string& entry : s.form.fslZoomed) s.out << entry << '\n';
        }}},
      {"tracks",
       {0,
        [](BatchSession& s, const Arguments&) {
          s.out << "tracks:\n";
          for (const std::string& path : s.form.fslDisplayed) s.out << path << '\n';
        }}},
      {"choose", {-1, [](BatchSession& s, const Arguments& a) { Choose(s, a[0]); }}},
      {"move",
       {3,
        [](BatchSession& s, const Arguments& a) {
          Move(s, IntegerArgument(a[0]), IntegerArgument(a[1]), KeysArgument(a[2]));
        }}},
      {"press",
       {4,
        [](BatchSession& s, const Arguments& a) {
          Press(s, IntegerArgument(a[0]), IntegerArgument(a[1]), ButtonArgument(a[2]),
                KeysArgument(a[3]));
        }}},
      {"release",
       {4,
        [](BatchSession& s, const Arguments& a) {
          Release(s, IntegerArgument(a[0]), IntegerArgument(a[1]), ButtonArgument(a[2]),
                  KeysArgument(a[3]));
        }}},
      {"drag",
       {5,
        [](BatchSession& s, const Arguments& a) {
          const int x1 = IntegerArgument(a[0]);
          const int y1 = IntegerArgument(a[1]);
          const int x2 = IntegerArgument(a[2]);
          const int y2 = IntegerArgument(a[3]);
          const ShiftState keys = KeysArgument(a[4]);
          ShiftState held = keys;
          held.left = true;
          Press(s, x1, y1, MouseButton::Left, held);
          Move(s, x2, y2, held);
          Release(s, x2, y2, MouseButton::Left, keys);
        }}},
      {"scroll",
       {1,
        [](BatchSession& s, const Arguments& a) {
          const int position = IntegerArgument(a[0]);
          ScrollBarState& bar = s.form.fMap.VScrollBar;
          bar.position = std::clamp(position, bar.min, std::max(bar.min, bar.max));
          s.form.Run([&] { s.form.VScrollBarChange(); });
        }}},
      {"band",
       {0,
        [](BatchSession& s, const Arguments&) {
          s.out << "band: ";
          if (s.form.fBandVisible) {
            s.out << s.form.fOrigin.x << ' ' << s.form.fOrigin.y << ' ' << s.form.fMovePt.x << ' '
                  << s.form.fMovePt.y << '\n';
          } else {
            s.out << "none\n";
          }
        }}},
      {"type-id",
       {kRawArgument, [](BatchSession& s, const Arguments& a) { s.form.edfgid.text = a[0]; }}},
      {"colour",
       {1, [](BatchSession& s,
              const Arguments& a) { s.form.ColorBox1.selected = ColourArgument(a[0]); }}},
      {"quick-search",
       {0,
        [](BatchSession& s, const Arguments&) {
          if (!s.form.btnQuickSearch.enabled) {
            s.out << "disabled: Quick Search\n";
            return;
          }
          s.form.Run([&] { s.form.btnQuickSearchClick(); });
        }}},
      {"quit", {0, [](BatchSession& s, const Arguments&) { s.quit = true; }}},
  };
  return commands;
}

}  // namespace strandelia
