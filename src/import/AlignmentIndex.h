#pragma once

#include <functional>
#include <optional>
#include <string>

namespace strandelia {

// Where the index of an alignment file lies: as the user names it, for messages, and as the file
// system finds it.
struct IndexPlace {
  std::string shown;
  std::string path;
};

// The index beside an alignment file that may be read: the first that exists of the names htslib
// looks for (FILE.csi, FILE.bai, each also with the extension replaced; for a CRAM, FILE.crai and
// the extension replaced). None when there is none, or when the one there is older than the file:
// note is then told so. Throws UserError, naming the index, when the one there is no regular file
// (a FIFO, a device, a folder), which is never opened.
std::optional<IndexPlace> FindAlignmentIndex(const IndexPlace& file, bool cram,
                                             const std::function<void(const std::string&)>& note);

}  // namespace strandelia
