/*
 * Reads a FASTA file's layout from the tab-separated index beside it, and accepts it only when the
 * index is no older than the file and not oversized. The file's name must start a line of four
 * non-negative integers whose layout gives exactly the file's size. FastaIndexLine writes lines in
 * the same five-field form ReadFastaLayout parses.
 */
#include "genome/FastaIndex.h"

#include <charconv>

#include "base/Fields.h"
#include "base/UserError.h"

namespace strandelia {
namespace {

// A few dozen bytes a sequence: far more than a draft of a million scaffolds takes.
constexpr int64_t kLongestIndex = int64_t{64} << 20;
// Longer header lines, and longer sequence lines, are left to a reading of the whole file.
constexpr uint64_t kLongestHeader = uint64_t{1} << 16;

std::optional<int64_t> Count(std::string_view text) {
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Only the whole field counts: an empty field, trailing characters, a negative value or one
  // beyond int64_t all fail.
  if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

bool SizeFits(const FastaLayout& layout, int64_t size) {
  const int64_t lines = layout.LineCount();
  // For example, offset 10, length 25, lineBases 10 and lineWidth 11 give 3 lines and 10 + 33 -
  // (30 - 25) = 38 bytes, or 37 without the last break.
  const int64_t withBreaks = static_cast<int64_t>(layout.offset) + lines * layout.lineWidth -
                             (lines * layout.lineBases - layout.length);
  const int64_t lastBreak = layout.lineWidth - layout.lineBases;
  return size == withBreaks || (lines > 0 && size == withBreaks - lastBreak);
}

}  // namespace

std::string FastaIndexPathIn(const std::string& dataFolder) {
  return dataFolder + "sequences.fai";
}

std::string FastaIndexLine(std::string_view name, const FastaLayout& layout) {
  return std::string(name) + "\t" + std::to_string(layout.length) + "\t" +
         std::to_string(layout.offset) + "\t" + std::to_string(layout.lineBases) + "\t" +
         std::to_string(layout.lineWidth) + "\n";
}

std::optional<FastaLayout> ReadFastaLayout(const std::string& fastaPath,
                                           const FileIdentity& fasta) {
  // With no slash, rfind gives npos and npos + 1 wraps to 0, so the whole path is the file name
  // and the folder is empty.
  const size_t slash = fastaPath.rfind('/') + 1;
  const std::string_view file = std::string_view(fastaPath).substr(slash);
  if (!file.ends_with(".fasta")) return std::nullopt;
  const std::string_view name = file.substr(0, file.size() - 6);
  const std::string path = FastaIndexPathIn(fastaPath.substr(0, slash));
  const std::optional<FileIdentity> index = IdentityOf(path);
  if (!index || index->modifiedNs < fasta.modifiedNs || index->size > kLongestIndex) {
    return std::nullopt;
  }
  std::string text;
  try {
    text = ReadWholeFile(path, PathForm::AsGiven);
  } catch (const UserError&) {
    return std::nullopt;
  }
  const std::string key = std::string(name) + "\t";
  size_t begin = 0;
  // The name must start a line and end at a TAB, so a name that is a prefix of another does not
  // match its line.
  if (!text.starts_with(key)) {
    begin = text.find("\n" + key);
    if (begin == std::string::npos) return std::nullopt;
    ++begin;
  }
  const size_t end = text.find('\n', begin);
  if (end == std::string::npos) return std::nullopt;
  std::string_view fields[6];
  if (SplitFirstFields(std::string_view(text).substr(begin, end - begin), '\t', fields, 6) != 5) {
    return std::nullopt;
  }
  std::optional<int64_t> numbers[4];
  for (size_t i = 0; i < 4; ++i) numbers[i] = Count(fields[i + 1]);
  for (const auto& number : numbers) {
    if (!number) return std::nullopt;
  }
  FastaLayout layout{*numbers[0], static_cast<uint64_t>(*numbers[1]), *numbers[2], *numbers[3]};
  const int64_t breakBytes = layout.lineWidth - layout.lineBases;
  // Bounds first, so that the size's arithmetic cannot overflow.
  if (layout.lineBases <= 0 || breakBytes < 1 || breakBytes > 2 || layout.length > fasta.size ||
      layout.offset > kLongestHeader || static_cast<uint64_t>(layout.lineWidth) > kLongestHeader ||
      !SizeFits(layout, fasta.size)) {
    return std::nullopt;
  }
  return layout;
}

}  // namespace strandelia
