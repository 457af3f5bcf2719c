#pragma once

#include <cstdint>
#include <string>

namespace strandelia {

// Bases of one chromosome, as its FASTA file in the map holds them (letter case kept).
struct ChromosomeBases {
  int64_t start = 1;  // the position of bases[0], from 1
  std::string bases;
  int64_t chromosomeLength = 0;

  // The position after the last base.
  int64_t End() const { return start + static_cast<int64_t>(bases.size()); }
};

// Bases first..last (from 1, both included) of chromosome id, clipped to the chromosome (none
// when nothing is left), read from dataFolder's ID.fasta through the map's FASTA index: only the
// lines that hold them, never the whole file. Throws UserError "Fasta file not found: ID.fasta"
// when there is no such file, "Cannot open file "PATH". REASON" when it cannot be opened (a FIFO
// is refused unopened), and "Cannot read the bases of ID.fasta: the sequence index ..." when the
// index is missing, older than the file or does not match it.
ChromosomeBases ReadChromosomeBases(const std::string& dataFolder, const std::string& id,
                                    int64_t first, int64_t last);

}  // namespace strandelia
