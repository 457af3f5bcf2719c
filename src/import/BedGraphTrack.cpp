// bedGraph, the largest input: read a few megabytes at a time, the usual rows converted straight
// into the track and only the others through the general reader.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "base/Fields.h"
#include "base/NumberText.h"
#include "import/Annotation.h"
#include "import/Conversion.h"
#include "import/Coordinates.h"
#include "import/InputError.h"
#include "import/InputText.h"
#include "import/Progress.h"

namespace strandelia {
namespace {

constexpr size_t kLongestPlainRow = 4096;

// The usual value text, "-12.5", checked without the general reader.
bool IsPlainDecimal(std::string_view text) {
  size_t at = !text.empty() && text[0] == '-' ? 1 : 0;
  size_t digits = 0;
  bool point = false;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digits > 0;
}

bool IsFiniteDecimal(std::string_view text) {
  if (IsPlainDecimal(text)) return true;
  const auto value = ParseDecimal(text);
  return value && std::isfinite(*value);
}

// Plain digits, at most ten of them: the coordinates of nearly every row.
bool ReadDigits(std::string_view text, int64_t& value) {
  if (text.empty() || text.size() > 10) return false;
  value = 0;
  for (char c : text) {
    const auto digit = static_cast<unsigned>(static_cast<unsigned char>(c)) - '0';
    if (digit > 9) return false;
    value = value * 10 + digit;
  }
  return true;
}

// The usual row, "chr1<TAB>100<TAB>110<TAB>2.5", written at `at` (room for line.size() + 16
// bytes) without the general reader. Nothing when the line is anything else, which the general
// reader then takes, with its messages, as it does a row whose chromosome the map names at
// greater length; `at` itself when the map lacks the chromosome.
char* ConvertPlainRow(std::string_view line, char separator, ChromosomeFilter& filter, char* at) {
  if (line.empty() || line.size() > kLongestPlainRow || line[0] == '#' || line[0] == 't' ||
      line[0] == 'b') {
    return nullptr;
  }
  std::string_view f[5];
  if (SplitFirstFields(line, '\t', f, 5) != 4 || f[0].empty()) return nullptr;
  int64_t start = 0;
  int64_t stop = 0;
  if (!ReadDigits(f[1], start) || !ReadDigits(f[2], stop) || start >= stop ||
      stop > kLastPosition || !IsPlainDecimal(f[3])) {
    return nullptr;
  }
  const std::string_view id = filter.MapIdOrCount(f[0]);
  if (id.empty()) return at;
  if (stop > filter.LengthOf(f[0]) || id.size() > f[0].size()) return nullptr;
  std::memcpy(at, id.data(), id.size());
  at += id.size();
  *at++ = '\t';
  at = std::to_chars(at, at + 12, start + 1).ptr;
  *at++ = '\t';
  at = std::to_chars(at, at + 12, stop).ptr;
  *at++ = '\t';
  char* const value = at;
  std::memcpy(at, f[3].data(), f[3].size());
  at += f[3].size();
  if (separator != '.') std::replace(value, at, '.', separator);
  *at++ = '\r';
  *at++ = '\n';
  return at;
}

// The lines that are not usual rows, through the general reader and its messages.
class LineByLine {
 public:
  LineByLine(const Conversion& input, ChromosomeFilter& filter, TrackWriter& out)
      : fReader(input.file, InputFormat::Bed), fFilter(filter), fOut(out) {}

  void Convert(std::string_view line, int64_t number) {
    fReader.SetLineNumber(number);
    if (!fReader.ParseLine(line, fFeature)) return;
    if (fFeature.fields.size() != 4) {
      fReader.Fail("a bedGraph line needs 4 TAB-separated fields, not " +
                   std::to_string(CountFields(line, '\t')));
    }
    const std::string_view value = fFeature.fields[3];
    if (!IsFiniteDecimal(value)) fReader.Fail("the value " + Quoted(value) + " is not a number");
    const std::string_view id = fFilter.MapIdOrCount(fFeature.chromosome);
    if (id.empty()) return;
    if (const std::string past = fFilter.PastEnd(fFeature.chromosome, fFeature.end);
        !past.empty()) {
      fReader.Fail("the row " + past);
    }
    fOut.Field(id).Field(fFeature.start).Field(fFeature.end);
    fOut.Decimal(value).EndRow();
  }

 private:
  AnnotationReader fReader;
  Feature fFeature;
  ChromosomeFilter& fFilter;
  TrackWriter& fOut;
};

}  // namespace

void ConvertBedGraph(const Conversion& input, ChromosomeFilter& filter, TrackWriter& out) {
  out.Header(input.colour.value());
  out.Header("chromosome\tstart\tend\tvalue");
  const char separator = DecimalSeparator();
  LineByLine lineByLine(input, filter, out);
  InputLines lines(input.path);
  int64_t number = 0;
  for (std::string_view line; lines.Next(line);) {
    ++number;
    if (input.progress != nullptr) input.progress->Update(lines.Position());
    char* const at = out.Room(line.size() + 16);
    char* const end = ConvertPlainRow(line, separator, filter, at);
    if (end == nullptr) {
      lineByLine.Convert(line, number);
    } else if (end != at) {
      out.WroteRow(end);
    }
  }
}

}  // namespace strandelia
