#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "system/FileIo.h"

namespace strandelia {

// Where the residues of a map's one-sequence FASTA file (DATA/ID.fasta) stand, as a line of the
// map's FASTA index gives them: after the header line, lineBases residues a line, each line
// lineWidth bytes with its break.
struct FastaLayout {
  int64_t length = 0;
  uint64_t offset = 0;
  int64_t lineBases = 0;
  int64_t lineWidth = 0;

  uint64_t LineStart(int64_t line) const {
    return offset + static_cast<uint64_t>(line) * static_cast<uint64_t>(lineWidth);
  }
  int64_t LineCount() const { return lineBases > 0 ? (length + lineBases - 1) / lineBases : 0; }
};

// The map's FASTA index in its data folder (ending in "/"): one line for each sequence's file,
// as samtools' ".fai" lines are.
std::string FastaIndexPathIn(const std::string& dataFolder);

// The index line of a sequence: "NAME TAB LENGTH TAB OFFSET TAB LINEBASES TAB LINEWIDTH" and LF.
std::string FastaIndexLine(std::string_view name, const FastaLayout& layout);

// The layout the index beside the FASTA file gives for it, when the index is no older than the
// file and the file's size is the one that layout makes it (its last break may be missing);
// none otherwise.
std::optional<FastaLayout> ReadFastaLayout(const std::string& fastaPath, const FileIdentity& fasta);

}  // namespace strandelia
