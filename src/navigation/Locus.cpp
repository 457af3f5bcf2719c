/*
 * Reads what is typed in the locus box into a chromosome and nucleotide range, or into a message
 * saying why it names nothing. ReadLocus tries a whole chromosome name, then name:range text
 * handed to ReadRange, then the gene lines through LocusOfGene, in that order.
 */
#include "navigation/Locus.h"

#include <algorithm>

#include "base/Fields.h"
#include "base/Format.h"
#include "base/IntegerText.h"
#include "base/TextCase.h"
#include "genome/GeneNames.h"

namespace strandelia {
namespace {

// A gene fills this share of the range it is shown in.
constexpr int64_t kGeneMarginPercent = 10;

LocusReading Problem(std::string text) {
  return LocusReading{std::nullopt, std::move(text)};
}

// A position as people write it: digits, with or without thousands separators.
std::optional<int64_t> ReadPosition(std::string_view text) {
  std::string digits;
  for (char c : Trim(text)) {
    if (c == ',') continue;
    // More than ten digits is refused, which keeps stoll from overflowing; commas are skipped
    // wherever they stand, so 1,2,3 reads as 123.
    if (c < '0' || c > '9' || digits.size() >= 10) return std::nullopt;
    digits += c;
  }
  if (digits.empty()) return std::nullopt;
  return std::stoll(digits);
}

LocusReading ReadRange(std::string_view text, int n, int64_t length, int64_t width) {
  // A ".." is looked for before "-"; gap is the length of whichever separator was found.
  size_t dash = text.find("..");
  size_t gap = 2;
  if (dash == std::string_view::npos) {
    dash = text.find('-');
    gap = 1;
  }
  const auto unreadable = [&] {
    return Problem("Cannot read \"" + std::string(text) +
                   "\" as a range: write it as 140,000-150,000 or 145000");
  };
  Locus locus{n, 0, 0};
  if (dash == std::string_view::npos) {
    const std::optional<int64_t> centre = ReadPosition(text);
    if (!centre) return unreadable();
    // One position centres a window width wide: 145000 with width 10000 gives 140000-149999, and
    // 100 with width 1000 starts at 1 and gives 1-1000.
    locus.first = std::max<int64_t>(1, *centre - width / 2);
    locus.last = locus.first + std::max<int64_t>(width, 1) - 1;
  } else {
    const std::optional<int64_t> first = ReadPosition(text.substr(0, dash));
    const std::optional<int64_t> last = ReadPosition(text.substr(dash + gap));
    if (!first || !last) return unreadable();
    // Ends given in either order are swapped, and the first is clamped to 1.
    locus.first = std::max<int64_t>(1, std::min(*first, *last));
    locus.last = std::max(*first, *last);
  }
  // Only the first nucleotide is checked against the chromosome length.
  if (locus.first > length) {
    return Problem(Format("The chromosome is %s nt long", GroupedDigits(length).c_str()));
  }
  return LocusReading{locus, {}};
}

std::optional<Locus> GeneLocus(std::string_view name, const ChromosomeNames& names,
                               const LineList& geneLines) {
  for (const std::string& line : geneLines) {
    // The first matching line that yields a locus wins; matching lines without usable fields are
    // passed over.
    if (!GeneGoesBy(line, name)) continue;
    if (const std::optional<Locus> locus = LocusOfGene(line, names)) return locus;
  }
  return std::nullopt;
}

}  // namespace

std::optional<Locus> LocusOfGene(std::string_view geneLine, const ChromosomeNames& names) {
  std::string_view fields[3];
  // The first three tab fields are chromosome, start and end; NumberOf gives 0 for a name it does
  // not know.
  if (SplitFirstFields(geneLine, '\t', fields, 3) < 3) return std::nullopt;
  const int n = names.NumberOf(fields[0]);
  const std::optional<int32_t> start = ParseInteger(fields[1]);
  const std::optional<int32_t> end = ParseInteger(fields[2]);
  if (n == 0 || !start || !end) return std::nullopt;
  const int64_t low = std::min(*start, *end);
  const int64_t high = std::max(*start, *end);
  // The margin is a tenth of the gene's length but at least 50: 1000-1999 becomes 900-2099, and
  // 100-199 gets 50 on each side, giving 50-249.
  const int64_t margin = std::max<int64_t>((high - low + 1) * kGeneMarginPercent / 100, 50);
  return Locus{n, std::max<int64_t>(1, low - margin), high + margin};
}

LocusReading ReadLocus(std::string_view text, const ChromosomeNames& names,
                       const ChromosomeLookup& chromosomes, const LineList& geneLines,
                       int64_t width) {
  text = Trim(text);
  if (text.empty())
    return Problem("Type a chromosome, a range such as chrI:140,000-150,000, or a gene");
  const auto lengthOf = [&](int n) {
    return int64_t{chromosomes.lengths.at(static_cast<size_t>(n))};
  };
  if (const int n = names.NumberOf(text); n != 0) {
    // An exact chromosome name wins over any other reading and shows the whole chromosome, at
    // least one nucleotide long.
    return LocusReading{Locus{n, 1, std::max<int64_t>(1, lengthOf(n))}, {}};
  }
  // The last colon splits name from range, so a name holding a colon still reads.
  if (const size_t colon = text.rfind(':'); colon != std::string_view::npos) {
    const std::string_view chromosome = Trim(text.substr(0, colon));
    const int n = names.NumberOf(chromosome);
    if (n == 0) return Problem("No chromosome is called \"" + std::string(chromosome) + "\"");
    return ReadRange(text.substr(colon + 1), n, lengthOf(n), width);
  }
  if (const std::optional<Locus> gene = GeneLocus(text, names, geneLines)) {
    return LocusReading{*gene, {}};
  }
  return Problem("Found no chromosome or gene called \"" + std::string(text) + "\"");
}

}  // namespace strandelia
