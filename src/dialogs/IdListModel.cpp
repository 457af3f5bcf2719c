/*
 * Search copies the chosen colour and name into the taken values, then splits each pasted line at
 * tabs and spaces into the ID set and closes the dialog.
 */
#include "dialogs/IdListModel.h"

#include <vector>

#include "base/Interruption.h"
#include "base/TextCase.h"

namespace strandelia {

void IdListModel::Search() {
  fIds.Clear();
  fColour = fChosenColour;
  fListName = fNameText;
  std::vector<std::string> tokens;
  for (const std::string& raw : fPastedLines) {
    ThrowIfInterrupted();
    const std::string_view line = Trim(raw);
    if (line.empty()) continue;
    size_t start = 0;
    while (start <= line.size()) {
      const size_t end = std::min(line.find_first_of("\t ", start), line.size());
      const std::string_view token = line.substr(start, end - start);
      // Runs of separators give empty tokens, which the length test drops: "fg1  42" yields "fg1",
      // "" and "42", and only "fg1" is kept.
      if (token.size() >= 2 && !IsAllDigits(token)) tokens.emplace_back(token);
      start = end + 1;
    }
  }
  fIds.AddAll(std::move(tokens));
  fSearched = true;
  Close();
}

}  // namespace strandelia
