// VCF, plain or bgzip, read through htslib: the header with bcf_hdr_read, then each record line by
// line, so that an error names its line.
#include <htslib/bgzf.h>
#include <htslib/hfile.h>
#include <htslib/hts.h>
#include <htslib/hts_log.h>
#include <htslib/kstring.h>
#include <htslib/vcf.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

#include "base/Fields.h"
#include "import/Conversion.h"
#include "import/Coordinates.h"
#include "import/InputError.h"
#include "import/InputText.h"
#include "import/Progress.h"

namespace strandelia {
namespace {

struct HtsCloser {
  void operator()(htsFile* file) const { hts_close(file); }
};
struct HeaderFreer {
  void operator()(bcf_hdr_t* header) const { bcf_hdr_destroy(header); }
};
struct RecordFreer {
  void operator()(bcf1_t* record) const { bcf_destroy(record); }
};

constexpr size_t kFixedColumns = 8;

// How far into the file on disk the reading is, for the progress bar.
uint64_t BytesRead(htsFile& file) {
  const int64_t offset = file.format.compression == no_compression ? htell(file.fp.hfile)
                                                                   : bgzf_tell(file.fp.bgzf) >> 16;
  return offset > 0 ? static_cast<uint64_t>(offset) : 0;
}

// The value of the INFO entry KEY=VALUE named key; none when there is no such entry, and the
// empty text for a flag of that name.
std::optional<std::string_view> InfoValue(std::string_view info, std::string_view key) {
  std::optional<std::string_view> found;
  ForEachField(info, ';', [&](std::string_view entry) {
    if (!entry.starts_with(key) || (entry.size() > key.size() && entry[key.size()] != '=')) {
      return true;
    }
    found = entry.substr(std::min(entry.size(), key.size() + 1));
    return false;
  });
  return found;
}

// Checks what htslib's parser would only refuse without saying why, or would take silently for
// a one-nucleotide record. Gives the END the record has, if any.
std::optional<int64_t> CheckColumns(const Conversion& input, int64_t line, std::string_view text) {
  std::string_view f[kFixedColumns];
  const size_t count = SplitFirstFields(text, '\t', f, kFixedColumns);
  if (count < kFixedColumns) {
    ThrowLineError(
        input.file, line,
        "a VCF line needs at least 8 TAB-separated fields, not " + std::to_string(count));
  }
  const auto position = ParseCount(f[1]);
  if (!position || *position < 1 || *position > kLastPosition) {
    ThrowLineError(input.file, line,
                   "the position " + Quoted(f[1]) + " is not a position from 1 to " +
                       std::to_string(kLastPosition));
  }
  const auto endText = InfoValue(f[7], "END");
  if (!endText) return std::nullopt;
  const auto end = ParseCount(*endText);
  if (!end || *end < *position || *end > kLastPosition) {
    ThrowLineError(input.file, line,
                   "the END " + Quoted(*endText) + " is not a position from the record's " +
                       std::to_string(*position) + " to " + std::to_string(kLastPosition));
  }
  return end;
}

// QUAL, FILTER and INFO as the line gives them, kept before htslib's parser cuts the line up.
struct RecordDetails {
  std::string qual;
  std::string filter;
  std::string info;

  void Take(std::string_view text) {
    std::string_view f[kFixedColumns];
    SplitFirstFields(text, '\t', f, kFixedColumns);
    qual.assign(f[5]);
    filter.assign(f[6]);
    info.assign(f[7]);
  }
};

// The length the header gives the chromosome of id; none when it gives none.
std::optional<int64_t> DeclaredLength(const bcf_hdr_t& header, const char* id) {
  bcf_hrec_t* contig = bcf_hdr_get_hrec(&header, BCF_HL_CTG, "ID", id, nullptr);
  if (contig == nullptr) return std::nullopt;
  const int key = bcf_hrec_find_key(contig, "length");
  if (key < 0) return std::nullopt;
  return ParseCount(contig->vals[key]);
}

}  // namespace

void ConvertVcf(const Conversion& input, ChromosomeFilter& filter, TrackWriter& out) {
  // Our messages say what is wrong; htslib's own would repeat it on standard error.
  hts_set_log_level(HTS_LOG_OFF);
  // htslib breaks lines at LF alone and takes a NUL as the end of a field.
  CheckLineBytes(input.path);
  std::unique_ptr<htsFile, HtsCloser> file(hts_open(LocalPathForLibrary(input.path).c_str(), "r"));
  if (!file) throw UserError("Cannot open file \"" + input.file + "\". " + std::strerror(errno));
  if (hts_get_format(file.get())->format != vcf) {
    throw UserError("\"" + input.file + "\" is not a VCF text file (plain or bgzip)");
  }
  std::unique_ptr<bcf_hdr_t, HeaderFreer> header(bcf_hdr_read(file.get()));
  if (!header) {
    throw UserError(input.file +
                    ": the VCF header is missing or damaged (it must start with "
                    "##fileformat and end with the #CHROM line)");
  }
  for (int contig = 0; contig < header->n[BCF_DT_CTG]; ++contig) {
    const char* name = bcf_hdr_id2name(header.get(), contig);
    if (const auto length = DeclaredLength(*header, name)) filter.NoteLength(name, *length);
  }
  std::unique_ptr<bcf1_t, RecordFreer> record(bcf_init());
  out.Header(input.colour.value());
  out.Header("chromosome\tstart\tend\tid\tref\talt\tqual\tfilter\tinfo");
  kstring_t& line = file->line;
  std::string alternatives;
  RecordDetails details;
  int got = 0;
  while ((got = hts_getline(file.get(), '\n', &line)) >= 0) {
    const int64_t number = file->lineno;
    const std::string_view text(line.s, line.l);
    if (text.empty()) continue;
    const std::optional<int64_t> givenEnd = CheckColumns(input, number, text);
    details.Take(text);
    if (vcf_parse(&line, header.get(), record.get()) < 0) {
      ThrowLineError(input.file, number, "htslib cannot read this VCF record");
    }
    const char* chromosome = bcf_hdr_id2name(header.get(), record->rid);
    if (givenEnd) {
      const auto length = DeclaredLength(*header, chromosome);
      if (length && *givenEnd > *length) {
        ThrowLineError(input.file, number,
                       "the END " + std::to_string(*givenEnd) + " is beyond the end of " +
                           chromosome + ", which the header makes " + std::to_string(*length) +
                           " nt long");
      }
    }
    if (input.progress != nullptr) {
      input.progress->Update(BytesRead(*file));
    }
    const std::string_view id = filter.MapIdOrCount(chromosome);
    if (id.empty()) continue;
    bcf_unpack(record.get(), BCF_UN_STR);
    const int64_t start = record->pos + 1;
    const int64_t end = record->pos + std::max<int64_t>(record->rlen, 1);
    if (end > kLastPosition) {
      ThrowLineError(input.file, number,
                     "the record ends at " + std::to_string(end) + ", beyond " +
                         std::to_string(kLastPosition));
    }
    if (const std::string past = filter.PastEnd(chromosome, end); !past.empty()) {
      ThrowLineError(input.file, number, "the record " + past);
    }
    alternatives.clear();
    for (int i = 1; i < record->n_allele; ++i) {
      if (i > 1) alternatives += ',';
      alternatives += record->d.allele[i];
    }
    out.Field(id).Field(start).Field(end).Field(record->d.id);
    out.Field(record->n_allele > 0 ? record->d.allele[0] : ".");
    out.Field(alternatives.empty() ? "." : alternatives);
    out.Field(details.qual).Field(details.filter).Field(details.info).EndRow();
  }
  if (got < -1) {
    throw UserError("Cannot decompress \"" + input.file + "\": the data is damaged or cut short");
  }
}

}  // namespace strandelia
