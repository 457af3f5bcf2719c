#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "raster/Bitmap.h"
#include "raster/SystemColours.h"
#include "ui/FigureRequest.h"
#include "ui/ModalDialog.h"

namespace strandelia {

enum class BoxIcon { Error, Warning, Information, None };

// What the core asks of a windowing toolkit, and nothing more.
class Host;

// The desktop's current colours of every system colour index.
std::shared_ptr<const SystemPalette> CurrentPalette(const Host& host);

class Host {
 public:
  virtual ~Host() = default;

  // A modal box with one OK button; returns when the user has answered it.
  virtual void ShowMessageBox(BoxIcon icon, const std::string& title, const std::string& text) = 0;
  virtual void SetWaitCursor(bool on) = 0;
  virtual void ProcessMessages() = 0;
  // The picture of the on-screen map changed.
  virtual void PictureChanged() = 0;
  // Controls, labels, the scroll bar, the status line or the caption changed.
  virtual void ControlsChanged() = 0;
  // Items of the menu tree were added, removed or changed.
  virtual void MenuChanged() = 0;
  // The start-up timer was enabled or disabled.
  virtual void TimerChanged() = 0;
  // The main window is to close; shutdown follows as for the close box.
  virtual void CloseMainWindow() = 0;
  // Shows the dialog modally and returns once it is closed (its OnShow has run).
  // A host that cannot show dialogs closes them at once.
  virtual void ShowModal(ModalDialog& dialog) {
    dialog.Opened(nullptr);
    dialog.Close();
  }
  // The desktop's current colour of a system colour index.
  virtual Pixel SystemColour(int index) const { return ClassicSystemColour(index); }
  // Whether an interruption ends at the handler's dispatch instead of unwinding to the caller of
  // the front end: a toolkit's event loop cannot be unwound.
  virtual bool StopsInterruptionAtDispatch() const { return false; }
  // Long work has done this much of its total (a total of 0 or less is unknown). A window shows
  // it and repaints meanwhile without running any other handler. Long work reports through a
  // ProgressScope (ui/ProgressScope.h), which calls this at most every 50 ms.
  virtual void ShowProgress(const std::string& /*task*/, long long /*done*/, long long /*total*/) {}
  // The work that showed progress has ended.
  virtual void EndProgress() {}
  // The clock long work is timed by.
  virtual std::chrono::steady_clock::time_point Now() const {
    return std::chrono::steady_clock::now();
  }
  // A preference the user set in an earlier session; none when never set or not kept.
  virtual std::optional<std::string> Setting(const std::string& /*key*/) const {
    return std::nullopt;
  }
  // Keeps a preference for later sessions; a host without a settings store forgets it.
  virtual void SaveSetting(const std::string& /*key*/, const std::string& /*value*/) {}
  // Asks where and how to export a figure, starting from the last request; none when the user
  // cancels. A host without dialogs writes no figure this way.
  virtual std::optional<FigureRequest> AskFigure(const FigureRequest& /*last*/) {
    return std::nullopt;
  }
  // Asks for files and makes a track of each in the map, as add-track does, then shows them; a
  // host without a window opens none this way.
  virtual void OpenTracks() {}
  // Asks for a genome and makes a new map of it, as new-map does, then opens it; a host without
  // a window makes none this way.
  virtual void NewMap() {}
  // Asks for a map folder and opens it.
  virtual void ChooseMap() {}
  // Closes this map and opens the one in folder, as a fresh start on it would; a host without a
  // window stays with its map.
  virtual void SwitchMap(const std::string& /*folder*/) {}
  // A file the user asked for (an exported map, an extracted sequence) has been written; a window
  // tells where, for a few seconds, without touching the status text.
  virtual void FileWritten(const std::string& /*path*/) {}
};

// Shows the wait cursor for its lifetime, also when the work throws.
class WaitCursor {
 public:
  explicit WaitCursor(Host& host) : fHost(host) { fHost.SetWaitCursor(true); }
  ~WaitCursor() { fHost.SetWaitCursor(false); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  Host& fHost;
};

// Shows each warning kept and not yet shown (base/Warnings.h) in a warning box.
void ShowWarnings(Host& host);

// Adds "." unless the text already ends in "." or a character of lower code.
std::string ErrorBoxText(const std::string& message);

// The one entry of every handler: an error ends the handler and shows the error box titled with
// the application title; the program goes on. An interruption shows no box: it unwinds further
// unless the host stops it here. Warnings kept meanwhile (base/Warnings.h) show first, each in a
// warning box.
void Dispatch(Host& host, const std::string& applicationTitle,
              const std::function<void()>& handler);

}  // namespace strandelia
