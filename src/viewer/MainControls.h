#pragma once

#include <cstdint>
#include <string>

#include "ui/Controls.h"

namespace strandelia {

// The main window's plain controls, as the view mirrors them: the caption, the gene search's
// label, field, colour box and button, the range fields' labels, the status line and the
// start-up timer.
class MainControls {
 public:
  const std::string& Caption() const { return fCaption; }
  void SetCaption(std::string caption) { fCaption = std::move(caption); }

  const ControlState& GeneIdLabel() const { return fGeneIdLabel; }
  const ControlState& GeneIdField() const { return fGeneIdField; }
  void SetGeneIdText(std::string text) { fGeneIdField.text = std::move(text); }
  const ColourBoxState& SearchColour() const { return fSearchColour; }
  void ChooseSearchColour(uint32_t colour) { fSearchColour.selected = colour; }
  const ControlState& QuickSearchButton() const { return fQuickSearchButton; }
  // The gene id field, the colour box and Quick Search; off until the map has genes.
  void EnableGeneSearch() {
    fGeneIdField.enabled = true;
    fSearchColour.enabled = true;
    fQuickSearchButton.enabled = true;
  }

  const ControlState& FirstNtLabel() const { return fFirstNtLabel; }
  const ControlState& LastNtLabel() const { return fLastNtLabel; }

  const ControlState& StatusLine() const { return fStatusLine; }
  void SetStatus(std::string text) { fStatusLine.text = std::move(text); }
  void AppendStatus(const std::string& text) { fStatusLine.text += text; }
  void ClearStatus() { fStatusLine.text.clear(); }

  const TimerState& StartupTimer() const { return fStartupTimer; }
  void StartTimer(int interval) {
    fStartupTimer.interval = interval;
    fStartupTimer.enabled = true;
  }
  void StopTimer() { fStartupTimer.enabled = false; }

 private:
  std::string fCaption;
  ControlState fGeneIdLabel{"Find Gene ID: "};
  ControlState fGeneIdField{"fg00001", false};
  ColourBoxState fSearchColour{{"", false}};
  ControlState fQuickSearchButton{"Quick Search", false};
  ControlState fFirstNtLabel{"firstnt: "};
  ControlState fLastNtLabel{"lastnt:"};
  ControlState fStatusLine;
  TimerState fStartupTimer;
};

}  // namespace strandelia
