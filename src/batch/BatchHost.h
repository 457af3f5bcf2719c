#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include "ui/Host.h"

namespace strandelia {

// The headless host: message boxes are printed as one line each and answered with OK at once.
class BatchHost : public Host {
 public:
  explicit BatchHost(std::ostream& out) : fOut(out) {}

  void ShowMessageBox(BoxIcon icon, const std::string& title, const std::string& text) override;
  void SetWaitCursor(bool) override {}
  void ProcessMessages() override {}
  void PictureChanged() override {}
  void ControlsChanged() override {}
  void MenuChanged() override {}
  void TimerChanged() override {}
  void CloseMainWindow() override { fCloseRequested = true; }
  // The script acts inside the dialog until a command closes it.
  void ShowModal(ModalDialog& dialog) override;
  void SetModalRunner(std::function<void(ModalDialog&)> runner) {
    fModalRunner = std::move(runner);
  }

  bool CloseRequested() const { return fCloseRequested; }
  std::ostream& Out() { return fOut; }

 private:
  std::ostream& fOut;
  bool fCloseRequested = false;
  std::function<void(ModalDialog&)> fModalRunner;
};

}  // namespace strandelia
