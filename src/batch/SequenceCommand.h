#pragma once

#include "batch/BatchScript.h"

namespace strandelia {

// The most nucleotides the sequence command prints.
constexpr int64_t kLongestSequenceShown = 10000;

// "sequence [CHROM] [-]": prints the bases of the nucleotides the map draws on chromosome CHROM
// (by default the one gone to last, else the first) with the three forward frames aligned under
// them; with "-", the complementary strand and its three frames too. A view of more than
// kLongestSequenceShown nucleotides prints a line asking to zoom in; a FASTA file or index that
// cannot serve shows the error box.
void PrintSequence(BatchSession& s, const Arguments& a);

}  // namespace strandelia
