// Read depth of BAM and CRAM files through htslib, counted as samtools depth counts it by
// default: every read but the unmapped, secondary, QC-failed and duplicate ones adds one over
// each reference base its alignment matches (M, = and X); deletions and skips add nothing. The
// depth goes into a graph as means over 10-nt windows, or base by base with --full; stretches of
// one value make one row, and no read, no row.
#include <htslib/bgzf.h>
#include <htslib/faidx.h>
#include <htslib/hts.h>
#include <htslib/sam.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/Interruption.h"
#include "base/UserError.h"
#include "import/AlignmentIndex.h"
#include "import/BamHeaderCheck.h"
#include "import/Conversion.h"
#include "import/InputText.h"
#include "import/Progress.h"
#include "import/ReadDepth.h"
#include "system/FileIo.h"

namespace strandelia {
namespace {

constexpr int64_t kWindow = 10;
constexpr uint16_t kExcludedFlags = BAM_FUNMAP | BAM_FSECONDARY | BAM_FQCFAIL | BAM_FDUP;
constexpr const char* kUnsorted =
    "the reads are not sorted by position; sort them first (samtools sort)";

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

[[noreturn]] void ThrowUnreadable(const Conversion& input, const std::string& why) {
  throw UserError(input.file + ": " + why);
}

std::string NameOfRead(const bam1_t& read) {
  return "\"" + std::string(bam_get_qname(&read)) + "\"";
}

// The depth of the chromosome being read, which the file's reads may not leave.
class ChromosomeDepth {
 public:
  ChromosomeDepth(const Conversion& input, ChromosomeFilter& filter, TrackWriter& out)
      : fInput(input), fFilter(filter), fOut(out) {}

  void Start(std::string_view name, std::string_view id) {
    fName = name;
    fLength = fFilter.LengthOf(name);
    fLastStart = 0;
    fDepth.emplace(fName, id, fLength, fInput.full ? 1 : kWindow, fFilter, fOut);
  }

  // Whether the read starts no earlier than the one before it.
  bool InOrder(const bam1_t& read) const { return read.core.pos >= fLastStart; }

  // Throws, naming the read, when one of its matched blocks leaves the chromosome.
  void Add(const bam1_t& read) {
    fLastStart = read.core.pos;
    fDepth->Reach(read.core.pos);
    int64_t at = read.core.pos;
    const uint32_t* cigar = bam_get_cigar(&read);
    for (uint32_t i = 0; i < read.core.n_cigar; ++i) {
      const int op = bam_cigar_op(cigar[i]);
      const int64_t length = bam_cigar_oplen(cigar[i]);
      if ((bam_cigar_type(op) & 2) == 0) continue;
      if (op == BAM_CMATCH || op == BAM_CEQUAL || op == BAM_CDIFF) {
        if (at + length > fLength) {
          ThrowUnreadable(fInput, "the read " + NameOfRead(read) + " " +
                                      fFilter.PastEnd(fName, at + length) +
                                      "; the reads are of another assembly");
        }
        fDepth->Cover(at, at + length);
      }
      at += length;
    }
  }

  // Writes the rows of the chromosome started last.
  void Finish() {
    if (fDepth) fDepth->Finish();
    fDepth.reset();
  }

 private:
  const Conversion& fInput;
  ChromosomeFilter& fFilter;
  TrackWriter& fOut;
  std::string fName;
  int64_t fLength = 0;
  int64_t fLastStart = 0;
  std::optional<ReadDepth> fDepth;
};

bool Counts(const bam1_t& read) {
  return (read.core.flag & kExcludedFlags) == 0 && read.core.tid >= 0;
}

// A read placed before the start of its reference is no read of any assembly.
void CheckStart(const Conversion& input, const sam_hdr_t& header, const bam1_t& read) {
  if (read.core.pos >= 0) return;
  ThrowUnreadable(input, "the read " + NameOfRead(read) + " starts at " +
                             std::to_string(read.core.pos + 1) + ", before the start of " +
                             sam_hdr_tid2name(&header, read.core.tid) + "; the file is damaged");
}

// An alignment file open for reading, past its header; a CRAM decodes against the map's
// sequences.
struct Alignments {
  std::unique_ptr<samFile, FileCloser> file;
  std::unique_ptr<sam_hdr_t, HeaderFreer> header;
  bool cram = false;
};

// Throws why the reading stopped short of the file's end; nothing when it reached it.
void ThrowIfStopped(const Conversion& input, const Alignments& reads, const bam1_t& read,
                    int result, int64_t count) {
  // htslib's threads end a damaged block as they end the file, and leave the error in errcode.
  const bool blockError = reads.file->format.compression == bgzf &&
                          reads.file->fp.bgzf != nullptr && reads.file->fp.bgzf->errcode != 0;
  if (result == -3) {
    ThrowUnreadable(input, "the read " + NameOfRead(read) +
                               " is on a reference its header does not have; the file is damaged");
  }
  if (result < -1 || blockError) {
    ThrowUnreadable(input, "damaged or cut short after " + std::to_string(count) + " reads");
  }
}

// Reads the file from start to end; its reads must be sorted by position.
void ReadInOrder(const Conversion& input, const Alignments& reads, ChromosomeFilter& filter,
                 ChromosomeDepth& depth) {
  samFile& file = *reads.file;
  sam_hdr_t& header = *reads.header;
  std::unique_ptr<bam1_t, RecordFreer> read(bam_init1());
  int tid = -1;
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
    CheckStart(input, header, *read);
    if (read->core.tid != tid) {
      if (read->core.tid < tid) ThrowUnreadable(input, kUnsorted);
      depth.Finish();
      tid = read->core.tid;
      name = sam_hdr_tid2name(&header, tid);
      id = filter.MapIdOf(name);
      if (!id.empty()) depth.Start(name, id);
    }
    if (id.empty()) {
      filter.CountSkipped(name);
    } else {
      if (!depth.InOrder(*read)) ThrowUnreadable(input, kUnsorted);
      depth.Add(*read);
    }
  }
  ThrowIfStopped(input, reads, *read, result, count);
  depth.Finish();
}

// Reads the chromosomes of the map through the file's index, and counts the reads of the others
// from it. Gives why the index does not match the file, when the reads it leads to show it: the
// rows written so far are then not to be kept.
std::optional<std::string> ReadByIndex(const Conversion& input, const Alignments& reads,
                                       const hts_idx_t& index, ChromosomeFilter& filter,
                                       ChromosomeDepth& depth) {
  sam_hdr_t& header = *reads.header;
  std::unique_ptr<bam1_t, RecordFreer> read(bam_init1());
  for (int tid = 0; tid < sam_hdr_nref(&header); ++tid) {
    const std::string name = sam_hdr_tid2name(&header, tid);
    const std::string_view id = filter.MapIdOf(name);
    // A CRAM index keeps no counts.
    uint64_t mapped = 0;
    uint64_t unmapped = 0;
    const bool counted = !reads.cram && hts_idx_get_stat(&index, tid, &mapped, &unmapped) == 0;
    if (id.empty()) {
      filter.CountSkipped(name, static_cast<int64_t>(mapped));
      continue;
    }
    depth.Start(name, id);
    std::unique_ptr<hts_itr_t, IteratorFreer> iterator(sam_itr_queryi(&index, tid, 0, HTS_POS_MAX));
    if (!iterator) return "it leads to no reads of " + name;
    int result = 0;
    uint64_t records = 0;
    while ((result = sam_itr_next(reads.file.get(), iterator.get(), read.get())) >= 0) {
      if ((++records & 0xFFF) == 0) ThrowIfInterrupted();
      if (!Counts(*read)) continue;
      CheckStart(input, header, *read);
      if (!depth.InOrder(*read)) return "the reads of " + name + " it leads to are out of order";
      depth.Add(*read);
    }
    if (result < -1) return "the reads of " + name + " cannot be read where it leads";
    // The iterator passes over what lies outside the chromosome; the counts tell.
    if (counted && records != mapped + unmapped) {
      return "it counts " + std::to_string(mapped + unmapped) + " reads on " + name +
             ", and leads to " + std::to_string(records);
    }
    if (!counted && !reads.cram && records != 0) {
      return "it counts no reads on " + name + ", and leads to " + std::to_string(records);
    }
    depth.Finish();
  }
  return std::nullopt;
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

// Opens the file and reads its header; a CRAM is given the reference, where there is one yet.
Alignments OpenAlignments(const Conversion& input, const std::string& native,
                          const std::string& reference) {
  Alignments reads;
  reads.file.reset(sam_open(native.c_str(), "r"));
  if (!reads.file) ThrowUnreadable(input, "cannot be read as BAM or CRAM");
  const htsFormat* format = hts_get_format(reads.file.get());
  if (format->format != bam && format->format != cram) {
    ThrowUnreadable(input, "is no BAM or CRAM file");
  }
  reads.cram = format->format == cram;
  // Both end with an empty block; without it the file was cut where a block ends, which reads
  // without any error.
  if (hts_check_EOF(reads.file.get()) == 0) ThrowUnreadable(input, "truncated");
  if (!reads.cram) CheckBamHeader(input.file, native);
  // Depth needs no bases: reads decoded without them need no reference at all.
  if (reads.cram && !reference.empty() &&
      (hts_set_opt(reads.file.get(), CRAM_OPT_REFERENCE, reference.c_str()) != 0 ||
       hts_set_opt(reads.file.get(), CRAM_OPT_REQUIRED_FIELDS,
                   SAM_FLAG | SAM_RNAME | SAM_POS | SAM_MAPQ | SAM_CIGAR) != 0)) {
    ThrowUnreadable(input, "the map's sequences cannot be made its reference");
  }
  reads.header.reset(sam_hdr_read(reads.file.get()));
  if (!reads.header) ThrowUnreadable(input, "its header cannot be read");
  return reads;
}

void WriteHeaderLines(const Conversion& input, TrackWriter& out) {
  out.Header(input.colour.value());
  out.Header("chromosome\tstart\tend\tvalue");
  out.Header(
      std::string(input.full ? "read depth at each base" : "mean read depth over 10-nt windows") +
      ", of the reads that are mapped, primary, not duplicates and pass QC");
}

// Reads the map's chromosomes through the index at place. Gives why the index was not used, the
// file then still to be read: one htslib cannot read, or one that the file's references or reads
// show to be of another file.
std::optional<std::string> ReadThroughIndex(const Conversion& input, const Alignments& reads,
                                            const IndexPlace& place, ChromosomeFilter& filter,
                                            TrackWriter& out) {
  const std::string native = LocalPathForLibrary(input.path);
  std::unique_ptr<hts_idx_t, IndexFreer> index(
      sam_index_load3(reads.file.get(), native.c_str(), place.path.c_str(), HTS_IDX_SILENT_FAIL));
  if (!index) return "it cannot be read as an index";
  if (!reads.cram && hts_idx_nseq(index.get()) != sam_hdr_nref(reads.header.get())) {
    return "it indexes " + std::to_string(hts_idx_nseq(index.get())) +
           " references, the file has " + std::to_string(sam_hdr_nref(reads.header.get()));
  }
  ChromosomeDepth depth(input, filter, out);
  return ReadByIndex(input, reads, *index, filter, depth);
}

}  // namespace

void ConvertAlignments(const Conversion& input, ChromosomeFilter& filter, TrackOutput& out) {
  const std::string native = LocalPathForLibrary(input.path);
  Alignments reads = OpenAlignments(input, native, "");
  // A CRAM stores its bases against a reference: the map's own sequences are it.
  std::optional<TemporaryFolder> scratch;
  std::string reference;
  if (reads.cram) {
    scratch.emplace(input.map + "/_data/cram-reference");
    reference = CramReference(input, *reads.header, filter, scratch->Path());
    reads = OpenAlignments(input, native, reference);
  }
  WriteHeaderLines(input, out.Writer());
  for (int tid = 0; tid < sam_hdr_nref(reads.header.get()); ++tid) {
    filter.NoteLength(sam_hdr_tid2name(reads.header.get(), tid),
                      static_cast<int64_t>(sam_hdr_tid2len(reads.header.get(), tid)));
  }
  // A file without an index is read whole, in order.
  if (const auto place = FindAlignmentIndex({input.file, native}, reads.cram, input.note)) {
    const auto mismatch = ReadThroughIndex(input, reads, *place, filter, out.Writer());
    if (!mismatch) return;
    if (input.note) {
      input.note(place->shown + " does not match " + input.file + " (" + *mismatch +
                 "): the index is not used, the file is read whole");
    }
    out.Discard();
    filter.ForgetSkipped();
    WriteHeaderLines(input, out.Writer());
    reads = OpenAlignments(input, native, reference);
  }
  // Threads only where the reading goes straight on: a seek past the end of a file cut short
  // would wait for them for ever.
  hts_set_threads(reads.file.get(), 2);
  ChromosomeDepth depth(input, filter, out.Writer());
  ReadInOrder(input, reads, filter, depth);
}

}  // namespace strandelia
