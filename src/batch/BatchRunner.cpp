/*
 * Runs a script with no window on screen. RunBatch builds a BatchHost, a Viewer and a
 * BatchSession, points the host's modal runner at the session, and starts the viewer at a client
 * size of 1000 by 700. The session skips blank and '#' lines and splits each other line into a
 * name and the rest. It dispatches the line through the main window's table, or through a dialog's
 * table while that dialog's handler waits inside RunModal. A BadCommand is reported with its line
 * number and rethrown as ScriptStopped, which unwinds through any open dialogs to Run, which
 * returns status 2.
 */
#include "batch/BatchRunner.h"

#include <csignal>
#include <exception>
#include <istream>
#include <ostream>
#include <sstream>

#include "base/Interruption.h"
#include "base/TextCase.h"
#include "batch/BatchScript.h"
#include "ui/Host.h"

namespace strandelia {
namespace {

void Interrupt(int signal) {
  RequestInterruption(signal);
}

Arguments SplitArguments(const std::string& rest, int count) {
  Arguments arguments;
  // kRawArgument keeps the rest untrimmed, -1 and -2 trim it, and only -1 rejects an empty rest.
  if (count == kRawArgument) return {rest};
  if (count < 0) {
    arguments.emplace_back(Trim(rest));
    if (arguments[0].empty() && count == -1) throw BadCommand("missing argument");
    return arguments;
  }
  std::istringstream in(rest);
  std::string word;
  while (in >> word) arguments.push_back(word);
  if (static_cast<int>(arguments.size()) != count) {
    throw BadCommand("expects " + std::to_string(count) + " argument(s)");
  }
  return arguments;
}

}  // namespace

void InterruptBatchOnSignals() {
  struct sigaction action {};
  action.sa_handler = Interrupt;
  sigemptyset(&action.sa_mask);
  // Without SA_RESTART: a read of the script from a terminal or a pipe ends at the signal.
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

BatchSession::BatchSession(BatchHost& host, Viewer& viewer, std::istream& script, std::ostream& out,
                           std::ostream& err)
    : fHost(host), fViewer(viewer), fOut(out), fScript(script), fErr(err) {}

bool BatchSession::NextLine(std::string& name, std::string& rest) {
  std::string line;
  while (!InterruptionRequested() && std::getline(fScript, line)) {
    ++fLineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Trim(line)[0] is read only after the trimmed line is known not to be empty.
    if (Trim(line).empty() || Trim(line)[0] == '#') continue;
    // The rest of the line is kept as written: some commands take blanks literally.
    const std::string_view text = std::string_view(line).substr(line.find_first_not_of(" \t"));
    const size_t space = text.find_first_of(" \t");
    name = std::string(text.substr(0, space));
    // Only the one blank after the name is dropped, so "goto  chr1" gives the raw rest " chr1".
    rest = space == std::string_view::npos ? "" : std::string(text.substr(space + 1));
    return true;
  }
  return false;
}

void BatchSession::Execute(const CommandTable& table, const std::string& name,
                           const std::string& rest) {
  try {
    const auto command = table.find(name);
    if (command == table.end()) throw BadCommand("unknown command");
    command->second.run(*this, SplitArguments(rest, command->second.argumentCount));
    // Warnings raised outside a handler show as a handler's would.
    ShowWarnings(fHost);
  } catch (const BadCommand& error) {
    fErr << "strandelia: script line " << fLineNumber << ": " << name << ": " << error.what()
         << '\n';
    throw ScriptStopped{};
  }
  fOut.flush();
}

int BatchSession::Run() {
  std::string name;
  std::string rest;
  try {
    while (!fQuit && !fHost.CloseRequested() && NextLine(name, rest))
      Execute(MainWindowCommands(), name, rest);
  } catch (const ScriptStopped&) {
    return 2;
  }
  return 0;
}

void BatchSession::RunModal(ModalDialog& shown) {
  const CommandTable& table = DialogCommands(fViewer, shown);
  // Saving and restoring the dialog in front lets a dialog opened from another dialog's handler
  // give the front back when it closes.
  ModalDialog* const behind = fDialog;
  fDialog = &shown;
  std::string name;
  std::string rest;
  while (shown.IsOpen()) {
    if (!NextLine(name, rest)) {
      // At the end of the script the dialog is closed so that its handler can return.
      shown.Close();
      break;
    }
    Execute(table, name, rest);
  }
  fDialog = behind;
}

int RunBatch(const ProgramLocation& location, std::istream& script, std::ostream& out,
             std::ostream& err) {
  BatchHost host(out);
  Viewer viewer(host, location);
  BatchSession session(host, viewer, script, out, err);
  host.SetModalRunner([&](ModalDialog& dialog) { session.RunModal(dialog); });
  viewer.SetPanelClientSize(1000, 700);
  int status = 0;
  try {
    viewer.Start();
    status = session.Run();
  } catch (const Interrupted&) {
  } catch (const std::exception& error) {
    // What no handler caught ends the script as a malformed one does, never the process.
    ShowWarnings(host);
    err << "strandelia: " << error.what() << '\n';
    status = 2;
  }
  // An interruption replaces any other status: SIGINT, signal 2, gives 130.
  if (InterruptionRequested()) status = 128 + InterruptionSignal();
  viewer.Shutdown();
  out.flush();
  return status;
}

}  // namespace strandelia
