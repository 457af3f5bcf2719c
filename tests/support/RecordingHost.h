#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ui/Host.h"
#include "viewer/Viewer.h"

namespace strandelia::testing {

// A host that records every message box as "box ICON TITLE: TEXT", like the batch host prints.
class RecordingHost : public Host {
 public:
  void ShowMessageBox(BoxIcon icon, const std::string& title, const std::string& text) override {
    static const char* const kIcons[] = {"error", "warning", "information", "none"};
    boxes.push_back(std::string("box ") + kIcons[static_cast<int>(icon)] + " " + title + ": " +
                    text);
  }
  void SetWaitCursor(bool on) override { waitDepth += on ? 1 : -1; }
  void ProcessMessages() override {}
  void PictureChanged() override { ++pictures; }
  void ControlsChanged() override {}
  void MenuChanged() override {}
  void TimerChanged() override {}
  void CloseMainWindow() override { closeRequested = true; }
  void FileWritten(const std::string& path) override { written.push_back(path); }
  void SwitchMap(const std::string& folder) override { switchedTo.push_back(folder); }
  std::optional<std::string> Setting(const std::string& key) const override {
    const auto found = settings.find(key);
    if (found == settings.end()) return std::nullopt;
    return found->second;
  }
  void SaveSetting(const std::string& key, const std::string& value) override {
    settings[key] = value;
  }
  // Records what the viewer suggests and answers with figureAnswer.
  std::optional<FigureRequest> AskFigure(const FigureRequest& last) override {
    figureAsks.push_back(last);
    return figureAnswer;
  }
  // Acts inside a modal dialog through onModal; without it the dialog is closed at once.
  void ShowModal(ModalDialog& dialog) override {
    ++modals;
    dialog.Opened(nullptr);
    if (onModal) onModal(dialog);
    if (dialog.IsOpen()) dialog.Close();
  }

  std::vector<std::string> boxes;
  int waitDepth = 0;
  int pictures = 0;
  bool closeRequested = false;
  int modals = 0;
  std::vector<std::string> written;
  std::vector<std::string> switchedTo;
  std::function<void(ModalDialog&)> onModal;
  std::map<std::string, std::string> settings;
  std::vector<FigureRequest> figureAsks;
  std::optional<FigureRequest> figureAnswer;
};

// The program file every test pretends to run from.
inline ProgramLocation TestLocation(const std::string& folder) {
  return ProgramLocation{"/opt/maps/strandelia", folder};
}

}  // namespace strandelia::testing
