/*
 * Runs a line-oriented command script against a TForm1 driven by a BatchHost, writing query
 * results to out and failures to err. Each line is split into a command name and its arguments and
 * looked up in a static table. The command then either calls a form handler inside form.Run or
 * prints part of the form's state. The loop ends at quit, a host close request, RequestBatchQuit,
 * end of input or the first bad command, which makes the status 2; FormDestroy then runs after any
 * of these.
 */
#include "ui/batch/BatchRunner.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <istream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "text/IntegerText.h"
#include "text/TextCase.h"
#include "ui/BmpWriter.h"
#include "ui/batch/BatchHost.h"

namespace strandelia {
namespace {

// Atomic so RequestBatchQuit can set it from another thread; it is never reset, so after one
// request any later RunBatch loop exits before reading a line.
std::atomic<bool> gQuitRequested{false};

class BadCommand : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Session {
  BatchHost& host;
  TForm1& form;
  std::ostream& out;
  bool quit = false;
};

using Arguments = std::vector<std::string>;

// A non-negative argumentCount is the exact number of whitespace-separated words the line must
// have after the name.
struct Command {
  // -1: the rest of the line as one argument; -2: the same, possibly empty.
  int argumentCount;
  std::function<void(Session&, const Arguments&)> run;
};

int IntegerArgument(const std::string& text) {
  const auto value = ParseInteger(text);
  if (!value) throw BadCommand("not an integer: " + text);
  return *value;
}

SpinEdit& Field(Session& s, const std::string& which) {
  return which == "first" ? s.form.seFirstnt : s.form.seLastnt;
}

// Selects the field's whole text and types text over it key by key.
void TypeInto(Session& s, SpinEdit& field, const std::string& text) {
  field.SelectAll();
  // Empty text clears the field, as Backspace over a full selection would.
  if (text.empty()) s.form.Run([&] { field.DeleteSelection(); });
  for (char key : text) {
    bool accepted = true;
    // Each key runs in its own form.Run, so onChange fires per changed keystroke as it would for a
    // person typing; a refused key prints "beep" and typing goes on.
    s.form.Run([&] { accepted = field.TypeKey(key); });
    if (!accepted) s.out << "beep\n";
  }
}

// Runs what clicking through the menu path does: every menu on the way opens; a last item with
// children only opens.
void Choose(Session& s, const std::string& path) {
  // Walks down from the main menu one '>'-separated segment at a time: for "File > Open" it finds
  // "File", opens it if it has children, then looks up "Open" among its children.
  MenuItem* item = &s.form.MainMenu1;
  size_t start = 0;
  // The <= lets the last segment, which has no '>' after it, be read with end = path.size(); start
  // then becomes size + 1 and the loop stops.
  while (start <= path.size()) {
    const size_t end = std::min(path.find('>', start), path.size());
    MenuItem* next = item->Find(Trim(std::string_view(path).substr(start, end - start)));
    if (next == nullptr) throw BadCommand("no menu item " + path);
    // A hidden or disabled item stops the walk with a message rather than a BadCommand, so the
    // script continues.
    if (!next->visible || !next->enabled) {
      s.out << (next->visible ? "disabled: " : "hidden: ") << path << '\n';
      return;
    }
    item = next;
    start = end + 1;
    if (item->Count() > 0) s.form.Run([&] { item->Open(); });
  }
  // Only a final item without children is clicked; one with children was already opened in the
  // loop.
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
const std::map<std::string, Command>& Commands() {
  // Built once, on the first call, and shared by all later RunBatch calls.
  static const std::map<std::string, Command> commands = {
      {"resize",
       {2,
        [](Session& s, const Arguments& a) {
          s.form.SetPanelClientSize(IntegerArgument(a[0]), IntegerArgument(a[1]));
          s.form.Run([&] { s.form.panScrollResize(); });
        }}},
      {"timer",
       {0,
        [](Session& s, const Arguments&) {
          // Fires the timer handler once, and only while Timer1 is enabled, so a script advances
          // the timer step by step.
          if (s.form.Timer1.enabled) s.form.Run([&] { s.form.Timer1Timer(); });
        }}},
      {"snapshot",
       {-1, [](Session& s,
               const Arguments& a) { s.form.Run([&] { SaveBmp(s.form.Picture(), a[0]); }); }}},
      {"status",
       {0, [](Session& s,
              const Arguments&) { s.out << "status: " << s.form.StatusBar.text << '\n'; }}},
      {"scale",
       {0,
        [](Session& s, const Arguments&) { s.out << "scale: " << s.form.fMap.lbScale << '\n'; }}},
      {"caption",
       {0, [](Session& s, const Arguments&) { s.out << "caption: " << s.form.Caption << '\n'; }}},
      {"menu", {0, [](Session& s, const Arguments&) { PrintMenu(s.out, s.form.MainMenu1, 0); }}},
      {"redraws",
       {0, [](Session& s,
              const Arguments&) { s.out << "redraws: " << s.form.RedrawCount() << '\n'; }}},
      {"type-first", {-2, [](Session& s, const Arguments& a) { TypeInto(s, Field(s, "first"), a[0]); }}},
      {"type-last", {-2, [](Session& s, const Arguments& a) { TypeInto(s, Field(s, "last"), a[0]); }}},
      {"leave-first", {0, [](Session& s, const Arguments&) { s.form.Run([&] { s.form.seFirstnt.Leave(); }); }}},
      {"leave-last", {0, [](Session& s, const Arguments&) { s.form.Run([&] { s.form.seLastnt.Leave(); }); }}},
      {"up-first", {0, [](Session& s, const Arguments&) { s.form.Run([&] { s.form.seFirstnt.StepUp(); }); }}},
      {"down-first", {0, [](Session& s, const Arguments&) { s.form.Run([&] { s.form.seFirstnt.StepDown(); }); }}},
      {"up-last", {0, [](Session& s, const Arguments&) { s.form.Run([&] { s.form.seLastnt.StepUp(); }); }}},
      {"down-last", {0, [](Session& s, const Arguments&) { s.form.Run([&] { s.form.seLastnt.StepDown(); }); }}},
      {"zoom",
       {2,
        [](Session& s, const Arguments& a) {
          // Both numbers are parsed before form.Run, so a bad one aborts the script without
          // calling ZoomTo.
          const int first = IntegerArgument(a[0]);
          const int last = IntegerArgument(a[1]);
          s.form.Run([&] { s.form.ZoomTo(first, last); });
        }}},
      {"range",
       {0,
        [](Session& s, const Arguments&) {
          s.out << "range: " << s.form.seFirstnt.Text() << ' ' << s.form.seLastnt.Text() << '\n';
        }}},
      {"history",
       {0,
        [](Session& s, const Arguments&) {
          s.out << "history:\n";
          for (const std::string& entry : s.form.fslZoomed) s.out << entry << '\n';
        }}},
      {"tracks",
       {0,
        [](Session& s, const Arguments&) {
          s.out << "tracks:\n";
          for (const std::string& path : s.form.fslDisplayed) s.out << path << '\n';
        }}},
      {"choose", {-1, [](Session& s, const Arguments& a) { Choose(s, a[0]); }}},
      {"quit", {0, [](Session& s, const Arguments&) { s.quit = true; }}},
  };
  return commands;
}

Arguments SplitArguments(const std::string& rest, int count) {
  Arguments arguments;
  if (count < 0) {
    // Rest-of-line commands get one trimmed argument; -1 rejects an empty one, while -2 passes it
    // on, so "type-first" with nothing after it clears the field.
    arguments.emplace_back(Trim(rest));
    if (arguments[0].empty() && count == -1) throw BadCommand("missing argument");
    return arguments;
  }
  // Example: "800 600" with count 2 gives {"800", "600"}; "800" alone throws.
  std::istringstream in(rest);
  std::string word;
  while (in >> word) arguments.push_back(word);
  if (static_cast<int>(arguments.size()) != count) {
    throw BadCommand("expects " + std::to_string(count) + " argument(s)");
  }
  return arguments;
}

}  // namespace

void RequestBatchQuit() {
  gQuitRequested = true;
}

int RunBatch(const ProgramLocation& location, std::istream& script, std::ostream& out,
             std::ostream& err) {
  BatchHost host(out);
  TForm1 form(host, location);
  form.SetPanelClientSize(1000, 700);
  form.Run([&] { form.FormCreate(); });
  Session session{host, form, out};
  int status = 0;
  std::string line;
  int lineNumber = 0;
  while (!session.quit && !host.CloseRequested() && !gQuitRequested && std::getline(script, line)) {
    ++lineNumber;
    // Drops the carriage return of CRLF scripts before trimming.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string_view text = Trim(line);
    // Blank lines and lines starting with '#' are skipped without error, though they still advance
    // lineNumber.
    if (text.empty() || text[0] == '#') continue;
    const size_t space = text.find_first_of(" \t");
    const std::string name(text.substr(0, space));
    const std::string rest(space == std::string_view::npos ? "" : text.substr(space + 1));
    const auto command = Commands().find(name);
    try {
      if (command == Commands().end()) throw BadCommand("unknown command");
      const Arguments arguments = SplitArguments(rest, command->second.argumentCount);
      command->second.run(session, arguments);
    } catch (const BadCommand& error) {
      err << "strandelia: script line " << lineNumber << ": " << name << ": " << error.what()
          << '\n';
      // After reporting the 1-based line number and command name, the script stops at this first
      // error.
      status = 2;
      break;
    }
    out.flush();
  }
  form.FormDestroy();
  out.flush();
  return status;
}

}  // namespace strandelia
