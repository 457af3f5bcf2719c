#include "genome/Statistics.h"

#include <cerrno>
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

void SaveGeneFiles(const GeneIndex& genes, const std::vector<std::string_view>& geneLines,
                   const LineList& table, const std::string& statsFolder) {
  std::string_view fields[3];
  std::string text;
  for (int i = 1; i <= GeneIndex::kMaxIndexedChromosomes; ++i) {
    if (genes[i].empty()) continue;
    if (SplitFirstFields(table[i], '=', fields, 3) != 2) continue;
    const std::string path = statsFolder + std::string(fields[0]) + ".genes.txt";
    if (!IsPlainFileName(fields[0])) {
      throw UserError(Format("Cannot create file \"%s\". %s", path.c_str(), std::strerror(EINVAL)));
    }
    text.clear();
    for (int line : genes[i]) text.append(geneLines[static_cast<size_t>(line)]).append("\r\n");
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
