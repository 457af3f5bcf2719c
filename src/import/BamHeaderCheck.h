#pragma once

#include <string>

namespace strandelia {

// htslib sets aside the room a BAM header says its parts take before it reads them, so a damaged
// header that claims gigabytes has it ask for them. This walks the header at path as it lies,
// holding none of it: throws UserError "FILE: its header is damaged (what)" when a part claims
// more than the file holds. A file that is no BAM is left to htslib.
void CheckBamHeader(const std::string& file, const std::string& path);

}  // namespace strandelia
