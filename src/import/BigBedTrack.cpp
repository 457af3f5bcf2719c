// bigBed through libBigWig: each record is read back as the BED line it was made from and goes
// the way of a BED file's rows, a posn track, or expr when its rows carry itemRgb.
#include <memory>
#include <string>

#include "base/Interruption.h"
#include "base/UserError.h"
#include "import/Annotation.h"
#include "import/BedRows.h"
#include "import/BigWigCheck.h"
#include "import/BigWigLibrary.h"
#include "import/Conversion.h"
#include "import/InputText.h"

namespace strandelia {
namespace {

// Opens the file once its structure has passed the check: libBigWig trusts every offset.
std::unique_ptr<bigWigFile_t, BigWigCloser> OpenBigBed(const Conversion& input) {
  std::string native = LocalPathForLibrary(input.path);
  CheckBigBed(input.file, native);
  InitialiseBigWigLibrary();
  std::unique_ptr<bigWigFile_t, BigWigCloser> file(bbOpen(native.data(), nullptr));
  if (!file) throw UserError(input.file + ": damaged bigBed (it cannot be opened)");
  return file;
}

// Hands each record to take as the BED line it stands for, chromosome by chromosome.
template <typename Take>
void ForEachRecord(const Conversion& input, bigWigFile_t& file, const Take& take) {
  std::string line;
  for (uint32_t index = 0; index < file.cl->nKeys; ++index) {
    const char* chromosome = file.cl->chrom[index];
    std::unique_ptr<bwOverlapIterator_t, BigWigIteratorFreer> iterator(bbOverlappingEntriesIterator(
        &file, chromosome, 0, file.cl->len[index], 1, kBigWigBlocksPerStep));
    if (!iterator) {
      throw UserError(input.file + ": damaged bigBed (the records of " + chromosome +
                      " cannot be read)");
    }
    while (iterator->data != nullptr) {
      ThrowIfInterrupted();
      const bbOverlappingEntries_t& entries = *iterator->entries;
      for (uint32_t i = 0; i < entries.l; ++i) {
        line.assign(chromosome);
        line.append("\t").append(std::to_string(entries.start[i]));
        line.append("\t").append(std::to_string(entries.end[i]));
        if (entries.str[i] != nullptr && entries.str[i][0] != '\0') {
          line.append("\t").append(entries.str[i]);
        }
        take(line);
      }
      bwOverlapIterator_t* next = bwIteratorNext(iterator.release());
      if (next == nullptr) {
        throw UserError(input.file + ": damaged bigBed (the records of " + chromosome +
                        " cannot be read)");
      }
      iterator.reset(next);
    }
  }
}

}  // namespace

void ConvertBigBed(const Conversion& input, ChromosomeFilter& filter, TrackOutput& out) {
  const auto file = OpenBigBed(input);
  for (uint32_t index = 0; index < file->cl->nKeys; ++index) {
    filter.NoteLength(file->cl->chrom[index], file->cl->len[index]);
  }
  BedRows rows(input, filter, out);
  // Messages number the records, in file order, as the lines of the BED they stand for.
  AnnotationReader reader(input.file, InputFormat::Bed);
  Feature feature;
  int64_t record = 0;
  ForEachRecord(input, *file, [&](std::string_view line) {
    reader.SetLineNumber(++record);
    if (reader.ParseLine(line, feature)) rows.Write(reader, feature);
  });
}

}  // namespace strandelia
