#include "genome/Statistics.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "base/Fields.h"
#include "base/Format.h"
#include "base/IntegerText.h"
#include "base/UserError.h"
#include "system/FileIo.h"

namespace strandelia {

std::string StatsRow(int number, const std::string& id, int32_t length, int32_t geneCount) {
  return Format("%3d %4s %7d %4d %5d", number, id.c_str(), length, geneCount, length / geneCount);
}

namespace {

// Whether the file already holds the lines (views into one text), each ended by CR LF: a start
// then compares the statistics files with the gene lines themselves, without first copying them
// into one text.
bool HoldsLines(const std::string& path, const std::vector<std::string_view>& lines) {
  uint64_t size = 0;
  for (std::string_view line : lines) size += line.size() + 2;
  // The file's bytes meet the lines and their breaks as one run of pieces. Lines that follow one
  // another in memory, each after the CR LF of the one before, make a single piece with their
  // breaks: a genes file in chromosome order is compared a chromosome at a time.
  size_t next = 0;
  bool breakDue = false;
  const auto nextPiece = [&]() -> std::string_view {
    if (breakDue) {
      breakDue = false;
      return "\r\n";
    }
    const char* const begin = lines[next].data();
    const char* end = begin + lines[next].size();
    for (++next; next < lines.size(); ++next) {
      const char* const following = lines[next].data();
      if (reinterpret_cast<uintptr_t>(following) - reinterpret_cast<uintptr_t>(end) != 2 ||
          end[0] != '\r' || end[1] != '\n') {
        break;
      }
      end = following + lines[next].size();
    }
    breakDue = true;
    return std::string_view(begin, static_cast<size_t>(end - begin));
  };
  std::string_view pending;
  const auto same = [&](std::string_view piece) {
    while (!piece.empty()) {
      while (pending.empty()) {
        if (next == lines.size() && !breakDue) return false;
        pending = nextPiece();
      }
      const size_t taken = std::min(piece.size(), pending.size());
      if (piece.substr(0, taken) != pending.substr(0, taken)) return false;
      piece.remove_prefix(taken);
      pending.remove_prefix(taken);
    }
    return true;
  };
  return WritingChangesNothing(path, size, same);
}

}  // namespace

void SaveGeneFiles(const GeneIndex& genes, const LineList& table, const std::string& statsFolder) {
  std::string_view fields[3];
  std::string text;
  for (int i = 1; i <= GeneIndex::kMaxIndexedChromosomes; ++i) {
    if (genes[i].empty()) continue;
    if (SplitFirstFields(table[i], '=', fields, 3) != 2) continue;
    const std::string path = statsFolder + std::string(fields[0]) + ".genes.txt";
    if (!IsPlainFileName(fields[0])) {
      throw UserError(Format("Cannot create file \"%s\". %s", path.c_str(), std::strerror(EINVAL)));
    }
    if (HoldsLines(path, genes[i])) continue;
    text.clear();
    for (std::string_view line : genes[i]) text.append(line).append("\r\n");
    WriteWholeFile(path, text);
  }
}

void WriteStats(const GeneIndex& genes, const LineList& table, const std::string& statsFolder) {
  LineList statistics;
  std::string_view fields[3];
  statistics.Add("### chrom length #genes bp/gene");
  for (int i = 1; i <= GeneIndex::kMaxIndexedChromosomes; ++i) {
    const int count = static_cast<int>(genes[i].size());
    if (count == 0) continue;
    if (SplitFirstFields(table[i], '=', fields, 3) != 2) continue;
    statistics.Add(StatsRow(i, std::string(fields[0]), IntegerOr(fields[1], 0), count));
  }
  statistics.Add("");
  statistics.SaveToFile(statsFolder + "stats");
}

}  // namespace strandelia
