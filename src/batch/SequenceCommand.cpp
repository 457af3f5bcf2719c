/*
 * Prints the bases the map shows, with the amino acids of the forward strand's three reading
 * frames under them, and those of the reverse strand as well when "-" is given. PrintSequence
 * first checks that something is drawn and that the span is short enough. It then reads the bases
 * with kCodonMargin extra on each side, so that codons crossing the edges can be translated, and
 * clips the span at the chromosome's end.
 */
#include "batch/SequenceCommand.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "base/Fields.h"
#include "genome/ChromosomeBases.h"
#include "genome/Translation.h"
#include "geometry/MapGeometry.h"

namespace strandelia {
namespace {

// The amino acids of a frame, each under the middle base of its codon in a line whose first
// character stands for position first, up to position last.
std::string FrameLine(const std::vector<Codon>& codons, int64_t first, int64_t last) {
  // With first 100 and last 109 the line starts as ten blanks, and a codon whose middle base is
  // 104 writes its letter at index 4.
  std::string line(static_cast<size_t>(last - first + 1), ' ');
  for (const Codon& codon : codons) {
    if (codon.middle >= first && codon.middle <= last) {
      line[static_cast<size_t>(codon.middle - first)] = codon.aminoAcid;
    }
  }
  // Trailing blanks are cut, so a frame with no codon in view becomes an empty line.
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

void PrintStrand(std::ostream& out, const ChromosomeBases& read, Strand strand, int64_t first,
                 int64_t last) {
  const char sign = strand == Strand::Forward ? '+' : '-';
  std::string bases = read.bases.substr(static_cast<size_t>(first - read.start),
                                        static_cast<size_t>(last - first + 1));
  // The reverse line is complemented base by base but kept left to right, so it lines up under the
  // forward bases.
  if (strand == Strand::Reverse)
    std::transform(bases.begin(), bases.end(), bases.begin(), ComplementOf);
  out << sign << "   " << bases << '\n';
  for (int frame = 0; frame < 3; ++frame) {
    const std::vector<Codon> codons =
        FrameCodons(read.bases, read.start, read.chromosomeLength, strand, frame);
    std::string line = FrameLine(codons, first, last);
    // Frames are labelled 1 to 3 after the strand's sign, and an empty frame prints only its
    // label.
    out << sign << frame + 1 << (line.empty() ? "" : "  ") << line << '\n';
  }
}

}  // namespace

void PrintSequence(BatchSession& s, const Arguments& a) {
  const Viewer& viewer = s.Window();
  const ChromosomeLookup& chromosomes = viewer.Data().Chromosomes();
  // With no chromosome word, the band last gone to is used, or chromosome 1 if there is none. A
  // later word overrides an earlier one.
  int chromosome = viewer.LastGoneToBand() > 0 ? viewer.LastGoneToBand() : 1;
  bool reverse = false;
  for (const std::string_view word : SplitFields(a[0], ' ')) {
    if (word.empty()) continue;
    if (word == "-") {
      reverse = true;
      continue;
    }
    chromosome = chromosomes.NumberOf(word);
    if (chromosome == 0) throw BadCommand("no chromosome " + std::string(word));
  }
  if (viewer.Picture().Width() <= 0 || viewer.Data().ChromosomeCount() == 0) {
    s.Out() << "sequence: nothing is drawn yet\n";
    return;
  }
  const MapColumns columns = viewer.Map().Columns();
  const int64_t first = columns.first;
  const int64_t drawnLast = DrawnLast(columns);
  if (drawnLast - first + 1 > kLongestSequenceShown) {
    s.Out() << "sequence: zoom in to at most 10,000 nt to read the sequence (the map draws "
            << drawnLast - first + 1 << " nt)\n";
    return;
  }
  const std::string& id = chromosomes.IdOf(chromosome);
  std::optional<ChromosomeBases> read;
  s.Window().Run([&] {
    read = ReadChromosomeBases(viewer.Data().Folders().data, id, first - kCodonMargin,
                               drawnLast + kCodonMargin);
  });
  if (!read) return;
  // The drawn span may run past the chromosome's end, so last is clipped to the chromosome's
  // length.
  const int64_t last = std::min(drawnLast, read->chromosomeLength);
  if (first > last) {
    s.Out() << "sequence: " << id << " ends at " << read->chromosomeLength
            << ", before the map's first nucleotide " << first << '\n';
    return;
  }
  s.Out() << "sequence: " << id << ' ' << first << '-' << last << '\n';
  PrintStrand(s.Out(), *read, Strand::Forward, first, last);
  if (reverse) PrintStrand(s.Out(), *read, Strand::Reverse, first, last);
}

}  // namespace strandelia
