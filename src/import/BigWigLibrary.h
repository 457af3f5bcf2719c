#pragma once

// libBigWig as the bigWig and bigBed converters use it.
extern "C" {
#include <bigWig.h>
}

namespace strandelia {

struct BigWigCloser {
  void operator()(bigWigFile_t* file) const { bwClose(file); }
};
struct BigWigIteratorFreer {
  void operator()(bwOverlapIterator_t* iterator) const { bwIteratorDestroy(iterator); }
};

// The library's buffers for the whole process; once, whichever converter comes first.
void InitialiseBigWigLibrary();

// The blocks an iterator reads at a time.
constexpr uint32_t kBigWigBlocksPerStep = 64;

}  // namespace strandelia
