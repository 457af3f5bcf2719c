#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "system/LineList.h"
#include "ui/ModalDialog.h"

namespace strandelia {

// The ID list dialog: a pasted list of gene ids, a colour and a list name for the list search.
class IdListModel : public ModalDialog {
 public:
  std::string Caption() const override { return "Display IDs in list"; }

  void Reset() { fIds.Clear(); }
  void OnShow() override { fSearched = false; }
  // Takes the pasted ids, the colour and the name, and closes the dialog.
  void Search();
  void ClearList() { fPastedLines.Clear(); }
  // Whether the last showing was closed with Search (the close box cancels).
  bool Searched() const { return fSearched; }

  // The controls, as the user left them.
  const LineList& PastedLines() const { return fPastedLines; }
  void SetPastedLines(LineList lines) { fPastedLines = std::move(lines); }
  void AddPastedLine(std::string line) { fPastedLines.Add(std::move(line)); }
  uint32_t ChosenColour() const { return fChosenColour; }
  void ChooseColour(uint32_t colour) { fChosenColour = colour; }
  const std::string& NameText() const { return fNameText; }
  void SetNameText(std::string name) { fNameText = std::move(name); }

  // What the last Search took: the ID set (sorted, case-insensitive, the form added first kept;
  // the search takes the ids it finds out of it), the colour and the list's name.
  LineList& Ids() { return fIds; }
  uint32_t Colour() const { return fColour; }
  const std::string& ListName() const { return fListName; }

 private:
  LineList fIds = LineList::Sorted();
  uint32_t fColour = 0;
  std::string fListName;
  LineList fPastedLines;
  uint32_t fChosenColour = 0;
  std::string fNameText;
  bool fSearched = false;
};

}  // namespace strandelia
