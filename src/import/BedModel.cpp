/*
 * Reads what a BED row says of its structure beyond its first six fields. thickStart and thickEnd
 * become a coding span, and the BED12 block lists become exon spans. Both are moved from BED's
 * 0-based half-open offsets to the map's 1-based inclusive counting. BedStructureOf drives it and
 * hands the blocks to BlocksOf. NumberOf and ListOf parse the numeric fields and report a bad one
 * through the reader, naming its column from kColumnNames.
 */
#include "import/BedModel.h"

#include <string>

#include "base/Fields.h"
#include "import/Coordinates.h"
#include "import/InputError.h"

namespace strandelia {
namespace {

// Field indices counted from 0; each equals the position of its column's name in kColumnNames, so
// messages can name the column by the index alone.
constexpr size_t kThickStart = 6;
constexpr size_t kThickEnd = 7;
constexpr size_t kBlockCount = 9;
constexpr size_t kBlockSizes = 10;
constexpr size_t kBlockStarts = 11;
constexpr const char* kColumnNames[] = {"chrom",   "chromStart", "chromEnd",   "name",
                                        "score",   "strand",     "thickStart", "thickEnd",
                                        "itemRgb", "blockCount", "blockSizes", "blockStarts"};

// A field that a row leaves empty, or "." as some tools write it, gives nothing.
bool Absent(std::string_view field) {
  return field.empty() || field == ".";
}

// ParseCount decides what a whole number is; a failure is reported through the reader with the
// column's name.
int64_t NumberOf(const AnnotationReader& reader, std::string_view text, size_t column) {
  const auto value = ParseCount(text);
  if (!value) {
    reader.Fail(std::string("the ") + kColumnNames[column] + " " + Quoted(text) +
                " is not a whole number");
  }
  return *value;
}

// The numbers of a list such as "10,20,": a comma may end it.
std::vector<int64_t> ListOf(const AnnotationReader& reader, std::string_view text, size_t column) {
  // Only one trailing comma is dropped, so "10,20," yields the numbers 10 and 20.
  if (text.ends_with(',')) text.remove_suffix(1);
  std::vector<int64_t> numbers;
  ForEachField(text, ',', [&](std::string_view number) {
    numbers.push_back(NumberOf(reader, number, column));
    return true;
  });
  return numbers;
}

std::vector<Span> BlocksOf(const AnnotationReader& reader, const Feature& feature,
                           int64_t chromStart, int64_t chromEnd) {
  const auto& f = feature.fields;
  const int64_t count = NumberOf(reader, f[kBlockCount], kBlockCount);
  const std::vector<int64_t> sizes = ListOf(reader, f[kBlockSizes], kBlockSizes);
  const std::vector<int64_t> starts = ListOf(reader, f[kBlockStarts], kBlockStarts);
  // Lists longer than blockCount pass and their extra entries are ignored: a count of 2 with
  // blockSizes "10,20,30" reads only 10 and 20.
  if (static_cast<int64_t>(sizes.size()) < count || static_cast<int64_t>(starts.size()) < count) {
    reader.Fail("the blockCount " + std::to_string(count) + " is more than blockSizes " +
                Quoted(f[kBlockSizes]) + " and blockStarts " + Quoted(f[kBlockStarts]) + " give");
  }
  std::vector<Span> blocks;
  for (size_t i = 0; i < static_cast<size_t>(count); ++i) {
    // Compared before they are added, so that no sum of huge numbers overflows.
    const int64_t room = chromEnd - chromStart;
    // With chromStart 100 and chromEnd 200 the room is 100: a block at 90 of size 20 fails because
    // 20 > 100 - 90, while one at 0 of size 100 fits exactly.
    if (starts[i] > room || sizes[i] > room - starts[i]) {
      reader.Fail("the block " + std::to_string(i + 1) + " of blockStarts " +
                  Quoted(f[kBlockStarts]) + " and blockSizes " + Quoted(f[kBlockSizes]) +
                  " ends past the row's end");
    }
    const int64_t start = chromStart + starts[i];
    // A block of size n at offset s covers map positions chromStart + s + 1 through chromStart + s
    // + n. For example, chromStart 100, s 0, n 10 gives 101..110. Blocks of size 0 are dropped.
    if (sizes[i] > 0) blocks.push_back({start + 1, start + sizes[i]});
  }
  MergeSpans(blocks);
  return blocks;
}

}  // namespace

BedStructure BedStructureOf(const AnnotationReader& reader, const Feature& feature) {
  const auto& f = feature.fields;
  BedStructure structure;
  // Rows without a thickEnd field carry no structure at all.
  if (f.size() <= kThickEnd) return structure;
  // The reader has checked both; the blocks count from chromStart, not from the map's start.
  const int64_t chromStart = *ParseCount(f[1]);
  const int64_t chromEnd = *ParseCount(f[2]);
  if (!Absent(f[kThickStart]) && !Absent(f[kThickEnd])) {
    const int64_t thickStart = NumberOf(reader, f[kThickStart], kThickStart);
    const int64_t thickEnd = NumberOf(reader, f[kThickEnd], kThickEnd);
    // Equal values, such as both written as chromStart, give no coding span and no error.
    if (thickStart < thickEnd) {
      if (thickStart < chromStart || thickEnd > chromEnd) {
        reader.Fail("thickStart " + std::to_string(thickStart) + " and thickEnd " +
                    std::to_string(thickEnd) + " reach outside the row " +
                    std::to_string(chromStart) + "-" + std::to_string(chromEnd));
      }
      // thickStart 100 and thickEnd 110 give the coding span 101..110.
      structure.coding = Span{thickStart + 1, thickEnd};
    }
  }
  // Blocks need all twelve fields and a blockCount that is neither empty nor ".".
  if (f.size() > kBlockStarts && !Absent(f[kBlockCount])) {
    structure.exons = BlocksOf(reader, feature, chromStart, chromEnd);
  }
  return structure;
}

}  // namespace strandelia
