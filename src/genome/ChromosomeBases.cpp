/*
 * Reads a range of one chromosome's bases from its FASTA file in the data folder, reading only
 * through the FASTA index. The range is clipped to start at 1, and the read fails with a UserError
 * when the file is missing or its index cannot serve it.
 */
#include "genome/ChromosomeBases.h"

#include <algorithm>

#include "base/UserError.h"
#include "genome/FastaFile.h"
#include "system/FileIo.h"

namespace strandelia {

ChromosomeBases ReadChromosomeBases(const std::string& dataFolder, const std::string& id,
                                    int64_t first, int64_t last) {
  const std::string file = id + ".fasta";
  const std::string path = dataFolder + file;
  // The id must make a plain file name, so it cannot name a path outside dataFolder.
  if (!IsPlainFileName(file) || !FileExists(path)) {
    throw UserError("Fasta file not found: " + file);
  }
  FastaFile fasta(path);
  // Positions start at 1; the count is held at 0 when last lies before from, asking for no bases.
  const int64_t from = std::max<int64_t>(first, 1);
  fasta.ScanByIndexOnly(from - 1, std::max<int64_t>(last - from + 1, 0));
  // Without a usable index the read is refused rather than scanning the whole file.
  if (!fasta.ScannedByIndex()) {
    throw UserError("Cannot read the bases of " + file +
                    ": the sequence index _data/sequences.fai is missing, older than the file or "
                    "does not match it (new-map writes it)");
  }
  ChromosomeBases read;
  read.start = from;
  read.chromosomeLength = fasta.Length();
  fasta.Copy([&](std::string_view piece) { read.bases.append(piece); });
  return read;
}

}  // namespace strandelia
