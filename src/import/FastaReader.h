#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace strandelia {

struct FastaHeader {
  std::string id;      // the header up to its first blank
  std::string header;  // the whole header line without its ">", trimmed
  int64_t line = 0;    // where the header stands
};

// What a FASTA reader hands on, in file order: each sequence's header, then its residues in
// pieces (blanks and line breaks removed), then its end.
class FastaSink {
 public:
  virtual ~FastaSink() = default;
  virtual void Begin(const FastaHeader& header) = 0;
  virtual void Residues(std::string_view residues) = 0;
  virtual void End() = 0;
};

class Progress;

// Streams every sequence of a FASTA file (plain, gzip or bgzip) to sink with bounded memory,
// however long its lines. Blank lines, CR LF, stray blanks and codes below 32 at either end of a
// line are taken in stride; anything else that is not a residue stops the reading with
// "FILE:LINE: what is wrong", as do a NUL byte and a header line longer than kLongestInputLine.
// A GFF3 file (.gff3, .gff) gives the sequences of its "##FASTA" section.
void ReadFasta(const std::string& path, FastaSink& sink, Progress* progress = nullptr);

}  // namespace strandelia
