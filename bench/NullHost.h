#pragma once

#include <string>

#include "ui/Host.h"

namespace strandelia::bench {

// A host that answers every box at once and shows nothing. It remembers the last box so that a
// benchmark can refuse to time a start-up that went wrong.
class NullHost : public Host {
 public:
  void ShowMessageBox(BoxIcon, const std::string&, const std::string& text) override {
    ++fBoxCount;
    fLastBox = text;
  }
  void SetWaitCursor(bool) override {}
  void ProcessMessages() override {}
  void PictureChanged() override {}
  void ControlsChanged() override {}
  void MenuChanged() override {}
  void TimerChanged() override {}
  void CloseMainWindow() override {}

  int BoxCount() const { return fBoxCount; }
  const std::string& LastBox() const { return fLastBox; }

 private:
  int fBoxCount = 0;
  std::string fLastBox;
};

}  // namespace strandelia::bench
