#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/Interruption.h"
#include "base/LineReader.h"
#include "base/TextCase.h"
#include "genome/ChromosomeNames.h"
#include "system/FileIo.h"

namespace strandelia {

// Adds the aliases of the file at path (a map's _data/aliases) to names, whose ids must be added
// first. A missing file adds none. A file that cannot be read (not a regular file, unreadable)
// adds none; it, and aliases given twice or that are another chromosome's id, are said once in a
// warning (base/Warnings.h) naming the file and the lines. Throws only Interrupted.
void AddAliasFile(const std::string& path, PathForm form, ChromosomeNames& names);

// The same for the decoded text of such a file, named path in the warning.
void AddAliasText(std::string_view text, const std::string& path, ChromosomeNames& names);

// The decoded text of the aliases file at path; none when it is missing, or when it cannot be
// read, which is said in a warning as AddAliasFile says it.
std::optional<std::string> ReadAliasFile(const std::string& path, PathForm form);

// Calls take(line number, id as written, name) for each name of each line lines gives (a
// LineReader or a LineStream over an aliases text), in order, until take returns false.
template <typename Lines, typename Take>
void ForEachAlias(Lines& lines, const Take& take);

template <typename Lines, typename Take>
void ForEachAlias(Lines& lines, const Take& take) {
  int number = 0;
  for (std::string_view line; lines.Next(line);) {
    ++number;
    if ((number & 0xFFFF) == 0) ThrowIfInterrupted();
    size_t tab = line.find('\t');
    // The id as the table has it, where nothing is trimmed.
    const std::string_view id = line.substr(0, tab);
    while (tab != std::string_view::npos) {
      const size_t next = line.find('\t', tab + 1);
      if (!take(number, id, Trim(line.substr(tab + 1, next - tab - 1)))) return;
      tab = next;
    }
  }
}

}  // namespace strandelia
