// FASTA extraction: the header, length and any piece of the sequence read in pieces are what the
// whole file read as a line list gives.
#include <cstring>

#include "FuzzSupport.h"
#include "base/Encoding.h"
#include "base/TextCase.h"
#include "genome/FastaFile.h"
#include "system/LineList.h"

using namespace strandelia;
using namespace strandelia::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input = Text(data, size);
  // Four leading bytes give a chunk size of 1 to 32, a kept limit of 0 to 63, a start of 0 to 255
  // and a count of -8 to 247, so zero and negative counts are reached.
  const size_t chunk = 1 + TakeByte(input) % 32;
  const int64_t kept = TakeByte(input) % 64;
  const int64_t from = TakeByte(input);
  const int64_t count = static_cast<int64_t>(TakeByte(input)) - 8;

  TextEncoding encoding;
  LineList lines;
  lines.SetText(DecodeText(input, encoding));
  std::string header;
  std::string sequence;
  // The expected header is the last ">" line, and the sequence is every other trimmed line joined.
  for (const std::string& raw : lines) {
    const std::string_view line = Trim(raw);
    if (line.empty()) continue;
    if (line[0] == '>') {
      header = std::string(line);
    } else {
      sequence += line;
    }
  }

  const std::string path = ScratchFolder() + "s.fasta";
  // The undecoded bytes are written, so the reader must decode them as DecodeText did.
  WriteFile(path, input);
  FastaFile fasta(path, FastaLimits{chunk, kept});
  fasta.Scan(from, count);
  FUZZ_REQUIRE(fasta.Header() == header, "another header");
  FUZZ_REQUIRE(fasta.Length() == static_cast<int64_t>(sequence.size()), "another length");
  std::string copied;
  fasta.Copy([&](std::string_view bytes) { copied += bytes; });
  const int64_t length = static_cast<int64_t>(sequence.size());
  // substr clamps a count past the end: with 100 residues, from 90 and count 40 expect the last
  // 10, and from 250 expects nothing.
  const std::string wanted =
      count <= 0 || from >= length
          ? ""
          : sequence.substr(static_cast<size_t>(from), static_cast<size_t>(count));
  FUZZ_REQUIRE(copied == wanted, "another piece of the sequence");
  return 0;
}
