// Read depth of BAM and CRAM files through htslib, counted as samtools depth counts it by
// default: every read but the unmapped, secondary, QC-failed and duplicate ones adds one over
// each reference base its alignment matches (M, = and X); deletions and skips add nothing. The
// depth goes into a graph as means over 10-nt windows, or base by base with --full; stretches of
// one value make one row, and no read, no row.
#include <htslib/bgzf.h>
#include <htslib/faidx.h>
#include <htslib/hts.h>
#include <htslib/sam.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Interruption.h"
#include "base/UserError.h"
#include "import/Conversion.h"
#include "import/Coordinates.h"
#include "import/GraphRows.h"
#include "import/InputText.h"
#include "import/Progress.h"
#include "system/FileIo.h"

namespace strandelia {
namespace {

constexpr int64_t kWindow = 10;
constexpr uint16_t kExcludedFlags = BAM_FUNMAP | BAM_FSECONDARY | BAM_FQCFAIL | BAM_FDUP;

struct FileCloser {
  void operator()(samFile* file) const { sam_close(file); }
};
struct HeaderFreer {
  void operator()(sam_hdr_t* header) const { sam_hdr_destroy(header); }
};
struct RecordFreer {
  void operator()(bam1_t* record) const { bam_destroy1(record); }
};
struct IndexFreer {
  void operator()(hts_idx_t* index) const { hts_idx_destroy(index); }
};
struct IteratorFreer {
  void operator()(hts_itr_t* iterator) const { hts_itr_destroy(iterator); }
};

// The depth of one chromosome, kept as the change of depth at each base.
class ChromosomeDepth {
 public:
  ChromosomeDepth(const Conversion& input, ChromosomeFilter& filter, TrackWriter& out)
      : fInput(input), fFilter(filter), fOut(out) {}

  void Start(std::string_view name, std::string_view id) {
    fName = name;
    fId = id;
    fRows.emplace(fName, fId, fFilter, fOut);
    fLength = filter().LengthOf(name);
    fChange.clear();
    fReads = 0;
  }

  void Add(const bam1_t& read) {
    int64_t at = read.core.pos;
    const uint32_t* cigar = bam_get_cigar(&read);
    for (uint32_t i = 0; i < read.core.n_cigar; ++i) {
      const int op = bam_cigar_op(cigar[i]);
      const int64_t length = bam_cigar_oplen(cigar[i]);
      if ((bam_cigar_type(op) & 2) == 0) continue;
      if (op == BAM_CMATCH || op == BAM_CEQUAL || op == BAM_CDIFF) Cover(at, at + length);
      at += length;
    }
    ++fReads;
  }

  // Writes the rows of the chromosome started last.
  void Finish() {
    if (fId.empty() || fReads == 0) return;
    const int64_t step = fInput.full ? 1 : kWindow;
    int64_t depth = 0;
    // Past the last read's end the depth is 0, and no row is written.
    const auto reached = static_cast<int64_t>(fChange.size());
    for (int64_t window = 0; window < std::min(fLength, reached); window += step) {
      const int64_t end = std::min(window + step, fLength);
      int64_t sum = 0;
      for (int64_t base = window; base < std::min(end, reached); ++base) {
        depth += fChange[static_cast<size_t>(base)];
        sum += depth;
      }
      // No read, no row.
      if (sum == 0) {
        fRows->Flush();
      } else {
        fRows->Add(window, end, static_cast<double>(sum) / static_cast<double>(end - window), true);
      }
    }
    fRows->Flush();
    fId = {};
  }

 private:
  ChromosomeFilter& filter() { return fFilter; }

  void Cover(int64_t from, int64_t to) {
    if (to > fLength) {
      throw UserError(fInput.file + ": a read " + fFilter.PastEnd(fName, to) +
                      "; the reads are of another assembly");
    }
    // Only the stretch the reads reach is held: a chromosome may be billions of bases long.
    if (static_cast<size_t>(to) >= fChange.size()) fChange.resize(static_cast<size_t>(to) + 1, 0);
    ++fChange[static_cast<size_t>(from)];
    --fChange[static_cast<size_t>(to)];
  }

  const Conversion& fInput;
  ChromosomeFilter& fFilter;
  TrackWriter& fOut;
  std::string fName;
  std::string_view fId;
  int64_t fLength = 0;
  std::vector<int32_t> fChange;
  int64_t fReads = 0;
  std::optional<GraphRows<double>> fRows;
};

bool Counts(const bam1_t& read) {
  return (read.core.flag & kExcludedFlags) == 0 && read.core.tid >= 0;
}

[[noreturn]] void ThrowUnreadable(const Conversion& input, const std::string& why) {
  throw UserError(input.file + ": " + why);
}

// Reads the file from start to end; its reads must be sorted by position.
void ReadInOrder(const Conversion& input, samFile& file, sam_hdr_t& header,
                 ChromosomeFilter& filter, ChromosomeDepth& depth) {
  std::unique_ptr<bam1_t, RecordFreer> read(bam_init1());
  int tid = -1;
  int64_t position = 0;
  std::string_view name;
  std::string_view id;
  int64_t count = 0;
  int result = 0;
  while ((result = sam_read1(&file, &header, read.get())) >= 0) {
    if ((++count & 0xFFF) == 0) {
      ThrowIfInterrupted();
      if (input.progress != nullptr && file.format.compression == bgzf) {
        input.progress->Update(static_cast<uint64_t>(bgzf_tell(file.fp.bgzf) >> 16));
      }
    }
    if (!Counts(*read)) continue;
    if (read->core.tid != tid) {
      if (read->core.tid < tid) {
        ThrowUnreadable(input,
                        "the reads are not sorted by position; sort them first (samtools sort)");
      }
      depth.Finish();
      tid = read->core.tid;
      position = 0;
      name = sam_hdr_tid2name(&header, tid);
      id = filter.MapIdOf(name);
      if (!id.empty()) depth.Start(name, id);
    }
    if (read->core.pos < position) {
      ThrowUnreadable(input,
                      "the reads are not sorted by position; sort them first (samtools sort)");
    }
    position = read->core.pos;
    if (id.empty()) {
      filter.CountSkipped(name);
    } else {
      depth.Add(*read);
    }
  }
  if (result < -1)
    ThrowUnreadable(input, "damaged or cut short after " + std::to_string(count) + " reads");
  depth.Finish();
}

// Reads only the chromosomes the map has, through the file's index.
void ReadByIndex(const Conversion& input, samFile& file, sam_hdr_t& header, const hts_idx_t& index,
                 ChromosomeFilter& filter, ChromosomeDepth& depth) {
  std::unique_ptr<bam1_t, RecordFreer> read(bam_init1());
  for (int tid = 0; tid < sam_hdr_nref(&header); ++tid) {
    const std::string_view name = sam_hdr_tid2name(&header, tid);
    const std::string_view id = filter.MapIdOf(name);
    if (id.empty()) {
      uint64_t mapped = 0;
      uint64_t unmapped = 0;
      if (hts_idx_get_stat(&index, tid, &mapped, &unmapped) == 0) {
        for (uint64_t i = 0; i < mapped; ++i) filter.CountSkipped(name);
      }
      continue;
    }
    depth.Start(name, id);
    std::unique_ptr<hts_itr_t, IteratorFreer> reads(sam_itr_queryi(&index, tid, 0, HTS_POS_MAX));
    if (!reads) ThrowUnreadable(input, "its index does not open the reads of " + std::string(name));
    int result = 0;
    int64_t count = 0;
    while ((result = sam_itr_next(&file, reads.get(), read.get())) >= 0) {
      if ((++count & 0xFFF) == 0) ThrowIfInterrupted();
      if (Counts(*read)) depth.Add(*read);
    }
    if (result < -1)
      ThrowUnreadable(input, "damaged or cut short in the reads of " + std::string(name));
    depth.Finish();
  }
}

// The map's sequences under the names the CRAM gives them, as the FASTA with an index that htslib
// decodes the CRAM against; written into folder.
std::string CramReference(const Conversion& input, sam_hdr_t& header, ChromosomeFilter& filter,
                          const std::string& folder) {
  const std::string reference = folder + "/reference.fa";
  {
    AtomicFileWriter fasta(reference, PathForm::AsGiven);
    for (int tid = 0; tid < sam_hdr_nref(&header); ++tid) {
      const std::string name = sam_hdr_tid2name(&header, tid);
      const std::string_view id = filter.MapIdOf(name);
      const std::string sequence = input.map + "/_data/" + std::string(id) + ".fasta";
      if (id.empty() || !FileExists(sequence, PathForm::AsGiven)) continue;
      fasta.Write(">" + name + "\n");
      InputLines lines(sequence);
      for (std::string_view line; lines.Next(line);) {
        ThrowIfInterrupted();
        if (!line.starts_with('>')) fasta.Write(std::string(line) + "\n");
      }
    }
    fasta.Commit();
  }
  if (fai_build(reference.c_str()) != 0) {
    ThrowUnreadable(input, "the map's sequences cannot be made its reference");
  }
  return reference;
}

std::unique_ptr<samFile, FileCloser> OpenAlignments(const Conversion& input,
                                                    const std::string& native) {
  std::unique_ptr<samFile, FileCloser> file(sam_open(native.c_str(), "r"));
  if (!file) ThrowUnreadable(input, "cannot be read as BAM or CRAM");
  const htsFormat* format = hts_get_format(file.get());
  if (format->format != bam && format->format != cram) {
    ThrowUnreadable(input, "is no BAM or CRAM file");
  }
  return file;
}

}  // namespace

void ConvertAlignments(const Conversion& input, ChromosomeFilter& filter, TrackWriter& out) {
  const std::string native = LocalPathForLibrary(input.path);
  std::unique_ptr<samFile, FileCloser> file = OpenAlignments(input, native);
  std::unique_ptr<sam_hdr_t, HeaderFreer> header(sam_hdr_read(file.get()));
  if (!header) ThrowUnreadable(input, "its header cannot be read");
  // A CRAM stores its bases against a reference: the map's own sequences are it.
  std::optional<TemporaryFolder> scratch;
  if (hts_get_format(file.get())->format == cram) {
    scratch.emplace(input.map + "/_data/cram-reference");
    const std::string reference = CramReference(input, *header, filter, scratch->Path());
    file = OpenAlignments(input, native);
    // Depth needs no bases: reads decoded without them need no reference at all.
    if (hts_set_opt(file.get(), CRAM_OPT_REFERENCE, reference.c_str()) != 0 ||
        hts_set_opt(file.get(), CRAM_OPT_REQUIRED_FIELDS,
                    SAM_FLAG | SAM_RNAME | SAM_POS | SAM_MAPQ | SAM_CIGAR) != 0) {
      ThrowUnreadable(input, "the map's sequences cannot be made its reference");
    }
    header.reset(sam_hdr_read(file.get()));
    if (!header) ThrowUnreadable(input, "its header cannot be read");
  }
  hts_set_threads(file.get(), 2);
  out.Header(input.colour.value());
  out.Header("chromosome\tstart\tend\tvalue");
  out.Header(
      std::string(input.full ? "read depth at each base" : "mean read depth over 10-nt windows") +
      ", of the reads that are mapped, primary, not duplicates and pass QC");
  ChromosomeDepth depth(input, filter, out);
  // A file without an index is read whole, in order; htslib need not say it found none.
  std::unique_ptr<hts_idx_t, IndexFreer> index(
      sam_index_load3(file.get(), native.c_str(), nullptr, HTS_IDX_SILENT_FAIL));
  if (index) {
    ReadByIndex(input, *file, *header, *index, filter, depth);
  } else {
    ReadInOrder(input, *file, *header, filter, depth);
  }
}

}  // namespace strandelia
