#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace strandelia {

struct FastaRecord {
  std::string id;        // the header up to its first blank
  std::string header;    // the whole header line without its ">", trimmed
  std::string sequence;  // every residue, blanks and line breaks removed
  int64_t line = 0;      // where the header stands
};

class Progress;

// Hands every sequence of a FASTA text to onRecord, in file order. Blank lines, CR LF and stray
// blanks are taken in stride; anything else that is not a residue stops the reading with
// "FILE:LINE: what is wrong".
void ReadFasta(std::string_view text, const std::string& file,
               const std::function<void(FastaRecord&)>& onRecord, Progress* progress = nullptr);

}  // namespace strandelia
