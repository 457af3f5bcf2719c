// BLAST tabular output (-outfmt 6): qseqid sseqid pident length mismatch gapopen qstart qend
// sstart send evalue bitscore. The subject is the chromosome.
#include <algorithm>

#include "base/Fields.h"
#include "base/LineReader.h"
#include "base/TextCase.h"
#include "import/Conversion.h"
#include "import/Coordinates.h"
#include "import/InputError.h"
#include "import/Progress.h"

namespace strandelia {
namespace {

constexpr size_t kColumns = 12;
enum Column { kQuery = 0, kSubject, kIdentity, kSubjectStart = 8, kSubjectEnd, kEValue, kBits };

}  // namespace

void ConvertBlast(const Conversion& input, ChromosomeFilter& filter, TrackWriter& out) {
  out.Header(input.colour.value_or("clPurple"));
  // The e-value threshold: BLAST's own default, so that every hit it reported is drawn.
  out.Header("10");
  out.Header("chromosome\tstart\tend\tquery\tstrand\tidentity\tevalue\tbitscore");
  LineReader lines(input.text);
  std::string_view line;
  std::vector<std::string_view> f;
  int64_t number = 0;
  while (lines.Next(line)) {
    ++number;
    if (input.progress != nullptr) {
      input.progress->Update(static_cast<uint64_t>(line.data() - input.text.data()));
    }
    if (Trim(line).empty() || line[0] == '#') continue;
    SplitFields(line, '\t', f);
    if (f.size() < kColumns) {
      ThrowLineError(input.file, number,
                     "a BLAST tabular line (-outfmt 6) needs 12 TAB-separated fields, not " +
                         std::to_string(f.size()));
    }
    const auto position = [&](std::string_view text) {
      const auto value = ParseCount(text);
      if (!value || *value < 1 || *value > kLastPosition) {
        ThrowLineError(input.file, number,
                       "the subject position " + Quoted(text) + " is not a position from 1 to " +
                           std::to_string(kLastPosition));
      }
      return *value;
    };
    const int64_t start = position(f[kSubjectStart]);
    const int64_t end = position(f[kSubjectEnd]);
    if (!ParseDecimal(f[kEValue])) {
      ThrowLineError(input.file, number, "the e-value " + Quoted(f[kEValue]) + " is not a number");
    }
    if (!filter.AcceptOrCount(f[kSubject])) continue;
    out.Field(f[kSubject]).Field(std::min(start, end)).Field(std::max(start, end));
    out.Field(f[kQuery]).Field(start <= end ? "+" : "-").Decimal(f[kIdentity]);
    out.Decimal(f[kEValue]).Decimal(f[kBits]).EndRow();
  }
}

}  // namespace strandelia
