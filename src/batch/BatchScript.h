#pragma once

#include <iosfwd>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "batch/BatchHost.h"
#include "viewer/Viewer.h"

namespace strandelia {

// A script line the language does not accept; the script stops with exit status 2.
class BadCommand : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Thrown through the handlers (it is not a std::exception, so the error box does not catch it)
// when a script line stops the script while a handler runs a modal dialog.
struct ScriptStopped {};

using Arguments = std::vector<std::string>;

class BatchSession;

// The rest of the line exactly as written, blanks included.
constexpr int kRawArgument = -3;

using CommandFunction = void (*)(BatchSession&, const Arguments&);

struct BatchCommand {
  // Number of words; -1: the rest of the line as one argument; -2: the same, possibly empty;
  // kRawArgument: the rest of the line as written.
  int argumentCount;
  CommandFunction run;
};
using CommandTable = std::map<std::string, BatchCommand, std::less<>>;

// The commands of the main window, and those of a modal dialog of the viewer while it is open.
const CommandTable& MainWindowCommands();
const CommandTable& DialogCommands(Viewer& viewer, const ModalDialog& dialog);

// One run of a script: reads its lines and dispatches them to the window or dialog in front.
class BatchSession {
 public:
  BatchSession(BatchHost& host, Viewer& viewer, std::istream& script, std::ostream& out,
               std::ostream& err);

  Viewer& Window() { return fViewer; }
  std::ostream& Out() { return fOut; }
  // The modal dialog in front, while one is open.
  ModalDialog* Dialog() { return fDialog; }
  // The script ends after the current command.
  void Quit() { fQuit = true; }

  // Runs the main window's commands until the script ends or quits; returns the exit status.
  int Run();
  // Runs the dialog's commands until it closes (at the end of the script it is closed).
  void RunModal(ModalDialog& shown);

 private:
  // Reads the next command line; false at the end of the script.
  bool NextLine(std::string& name, std::string& rest);
  void Execute(const CommandTable& table, const std::string& name, const std::string& rest);

  BatchHost& fHost;
  Viewer& fViewer;
  std::ostream& fOut;
  std::istream& fScript;
  std::ostream& fErr;
  int fLineNumber = 0;
  bool fQuit = false;
  ModalDialog* fDialog = nullptr;
};

}  // namespace strandelia
