#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "base/Encoding.h"
#include "genome/FastaIndex.h"
#include "system/FileIo.h"

namespace strandelia {

// How much a FastaFile reads at a time, and how many sequence bytes its Scan keeps at most.
struct FastaLimits {
  size_t chunkBytes = size_t{1} << 20;
  int64_t keptBytes = int64_t{64} << 20;
};

// A FASTA file read as the gene list dialog reads it: the file decoded as a line list, every
// line trimmed of codes 0 to 32 at both ends and empty lines skipped, the last line that starts
// with ">" is the header and the other lines one after the other are the sequence. The file is
// read in pieces with bounded memory, never whole.
class FastaFile {
 public:
  // Opens the file; errors throw UserError "Cannot open file "PATH". REASON".
  explicit FastaFile(const std::string& path, FastaLimits limits = {});
  // Whether the last Scan read only what the index pointed at.
  bool ScannedByIndex() const { return fByIndex; }

  // Reads the whole file once for its header and the sequence's length, keeping the sequence
  // bytes [from, from + count) when there are at most keptBytes of them. A file with a current
  // index (FastaIndex) is read only at its header and those bytes, when they stand as the index
  // says.
  void Scan(int64_t from, int64_t count);
  // Scan's reading by the index alone, never of the whole file: when the index does not hold or
  // the bytes are not as it says, ScannedByIndex() is false and nothing is kept.
  void ScanByIndexOnly(int64_t from, int64_t count);
  const std::string& Header() const { return fHeader; }
  int64_t Length() const { return fLength; }

  // Hands the sequence bytes [from, from + count) of the last Scan to sink, in pieces, reading
  // the file again only when Scan could not keep them, and then only from near from.
  void Copy(const std::function<void(std::string_view)>& sink);

 private:
  void ScanAs(TextEncoding encoding, uint64_t textStart);
  // False, with nothing kept, when the index does not hold or the bytes are not as it says.
  bool ScanByIndex();
  bool ReadIndexedHeader(const FastaLayout& layout);
  bool KeepIndexedResidues(const FastaLayout& layout);

  std::string fPath;
  InputFile fFile;
  FastaLimits fLimits;
  bool fByIndex = false;
  TextEncoding fEncoding = TextEncoding::Utf8;
  uint64_t fTextStart = 0;  // after the byte-order mark
  std::string fHeader;
  int64_t fLength = 0;
  int64_t fFrom = 0;
  int64_t fCount = 0;
  // Where reading may start again for fFrom: the offset of a line start and the sequence
  // bytes before it.
  uint64_t fResumeOffset = 0;
  int64_t fResumeLength = 0;
  std::string fKept;
  bool fKeeping = false;
};

}  // namespace strandelia
