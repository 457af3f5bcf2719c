// BLAST tabular output (-outfmt 6): qseqid sseqid pident length mismatch gapopen qstart qend
// sstart send evalue bitscore. The subject is the chromosome.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "base/Fields.h"
#include "base/Interruption.h"
#include "base/TextCase.h"
#include "import/Conversion.h"
#include "import/Coordinates.h"
#include "import/InputError.h"
#include "import/InputText.h"
#include "import/Progress.h"

namespace strandelia {
namespace {

constexpr size_t kColumns = 12;
enum Column { kQuery = 0, kSubject, kIdentity, kSubjectStart = 8, kSubjectEnd, kEValue, kBits };

// Whether a number text lies below 1 in size: the power of ten of its first nonzero digit, with
// its exponent added, is negative. The text is one from_chars read whole.
bool LiesBelowOne(std::string_view text) {
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) text.remove_prefix(1);
  const size_t e = text.find_first_of("eE");
  int64_t exponent = 0;
  if (e != std::string_view::npos) {
    std::string_view digits = text.substr(e + 1);
    if (!digits.empty() && digits[0] == '+') digits.remove_prefix(1);
    // Far beyond any number's count of digits, so that only the exponent's sign counts.
    constexpr int64_t kFar = int64_t{1} << 48;
    const auto read = std::from_chars(digits.data(), digits.data() + digits.size(), exponent);
    if (read.ec != std::errc()) exponent = digits.starts_with('-') ? -kFar : kFar;
    exponent = std::clamp(exponent, -kFar, kFar);
  }
  const std::string_view mantissa = text.substr(0, e);
  const size_t point = std::min(mantissa.find('.'), mantissa.size());
  const size_t first = mantissa.find_first_not_of("0.");
  if (first == std::string_view::npos) return true;
  const int64_t power = first < point ? static_cast<int64_t>(point - first) - 1
                                      : static_cast<int64_t>(point) - static_cast<int64_t>(first);
  return power + exponent < 0;
}

// A number as BLAST writes it, finite; one too small for a double, which BLAST itself would have
// written as 0, reads as 0.
std::optional<double> ReadFiniteNumber(std::string_view text) {
  if (const auto value = ParseDecimal(text)) {
    if (std::isfinite(*value)) return value;
    return std::nullopt;
  }
  std::string_view digits = text;
  if (!digits.empty() && digits[0] == '+') digits.remove_prefix(1);
  double ignored = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), ignored);
  if (error == std::errc::result_out_of_range && end == digits.data() + digits.size() &&
      LiesBelowOne(digits)) {
    return 0.0;
  }
  return std::nullopt;
}

}  // namespace

void ConvertBlast(const Conversion& input, ChromosomeFilter& filter, TrackWriter& out) {
  out.Header(input.colour.value());
  // The e-value threshold: BLAST's own default, so that every hit it reported is drawn.
  out.Header("10");
  out.Header("chromosome\tstart\tend\tquery\tstrand\tidentity\tevalue\tbitscore");
  InputLines lines(input.path);
  std::string_view line;
  // Columns past the twelfth are the user's own: only the standard ones are read.
  std::vector<std::string_view> f(kColumns);
  int64_t number = 0;
  while (lines.Next(line)) {
    ++number;
    ThrowIfInterrupted();
    if (input.progress != nullptr) input.progress->Update(lines.Position());
    if (Trim(line).empty() || line[0] == '#') continue;
    f.resize(kColumns);
    f.resize(SplitFirstFields(line, '\t', f.data(), kColumns));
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
    const auto checkedNumber = [&](Column column, const char* what) {
      const auto value = ReadFiniteNumber(f[column]);
      if (!value) {
        ThrowLineError(input.file, number,
                       std::string("the ") + what + " " + Quoted(f[column]) + " is not a number");
      }
      return *value;
    };
    if (checkedNumber(kEValue, "e-value") < 0) {
      ThrowLineError(input.file, number, "the e-value " + Quoted(f[kEValue]) + " is not 0 or more");
    }
    checkedNumber(kIdentity, "identity");
    checkedNumber(kBits, "bit score");
    const std::string_view id = filter.MapIdOrCount(f[kSubject]);
    if (id.empty()) continue;
    if (const std::string past = filter.PastEnd(f[kSubject], std::max(start, end)); !past.empty()) {
      ThrowLineError(input.file, number, "the hit " + past);
    }
    out.Field(id).Field(std::min(start, end)).Field(std::max(start, end));
    out.Field(f[kQuery]).Field(start <= end ? "+" : "-").Decimal(f[kIdentity]);
    out.Decimal(f[kEValue]).Decimal(f[kBits]).EndRow();
  }
}

}  // namespace strandelia
