#pragma once

#include <string>

namespace strandelia {

// The whole text of an input file: plain, gzip or bgzip (told by the content, not the name).
// Throws UserError naming the file when it cannot be read or decompressed.
std::string ReadInputText(const std::string& path);

// The name without its folder, and without a final ".gz", ".bgz" or ".gzip".
std::string UncompressedName(const std::string& path);

}  // namespace strandelia
