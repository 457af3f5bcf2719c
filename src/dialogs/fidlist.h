#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "text/LineList.h"
#include "ui/ModalDialog.h"

namespace strandelia {

// True when text is not empty and every character is a decimal digit of any script.
bool IsAllDigits(std::string_view text);

// The ID list dialog: a pasted list of gene ids, a colour and a list name for the list search.
class TFIDs : public ModalDialog {
 public:
  std::string Caption() const override { return "Display IDs in list"; }

  void FormCreate();
  void FormShow() override { fSearched = false; }
  void btnSearchClick();
  void btnClearClick() { red.Clear(); }
  // Whether the last showing was closed with Search (the close box cancels).
  bool Searched() const { return fSearched; }

  // The ID set: sorted, case-insensitive, the form added first kept.
  LineList fsl = LineList::Sorted();
  uint32_t fcolor = 0;
  std::string fname;

  // Controls the view mirrors.
  LineList red;
  uint32_t ColorBox1 = 0;
  std::string edName;

 private:
  bool fSearched = false;
};

// The quick search result: every gene line whose name is exactly id. False when none is.
bool QuickSearchLines(const LineList& fslGenes, const std::string& id,
                      const std::string& colourText, LineList& fsl);

// The list search result: the first gene line of every id of the set (which loses the ids found),
// then a note for every id not found.
void ListSearchLines(const LineList& fslGenes, LineList& ids, const std::string& colourText,
                     LineList& fsl);

}  // namespace strandelia
